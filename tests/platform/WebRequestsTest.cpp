// The game's GET requests: each reaches the host as a "get" with its address and time-out, and
// its body comes back once: the host's answer, or an empty text when the answer is too large,
// when the time-out on the game's clock comes first, or when there is no host to ask.
#include "platform/WebRequests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/StandardServices.h"

namespace lifelong {
namespace {

struct Answered {
    std::vector<std::string> bodies;
    WebRequests::OnBody Keep() {
        return [this](const std::string& body) { bodies.push_back(body); };
    }
};

TEST(WebRequestsTest, TheRequestReachesTheHostWithItsAddressAndTimeOut) {
    StandardServices services;
    Answered answered;
    services.web->Get("http://127.0.0.1:9/api/json/est/now", 10, answered.Keep());
    const std::vector<OutsideRequest> sent = services.requests->TakeNew();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, WebRequests::kKind);
    ASSERT_EQ(sent[0].fields.size(), 2u);
    EXPECT_EQ(sent[0].fields[0], (std::pair<std::string, std::string>{"url", "http://127.0.0.1:9/api/json/est/now"}));
    EXPECT_EQ(sent[0].fields[1].first, "timeoutSeconds");
    EXPECT_DOUBLE_EQ(std::stod(sent[0].fields[1].second), 10);
    EXPECT_TRUE(answered.bodies.empty());
}

TEST(WebRequestsTest, TheBodyComesBackOnceWhateverAnswersFirst) {
    const std::string limit(WebRequests::kMostBodyBytes, 'x');
    struct Case {
        const char* name;
        std::optional<std::string> hostAnswer;  // none: the host never answers
        double answerAfter;                     // seconds on the game's clock
        std::string body;
    };
    const Case cases[] = {
        {"an answer in time", "{\"currentDateTime\":\"2027-01-01T00:00-05:00\"}", 1,
         "{\"currentDateTime\":\"2027-01-01T00:00-05:00\"}"},
        {"a failed request", "", 1, ""},
        {"the largest body taken", limit, 1, limit},
        {"one byte too many", limit + "x", 1, ""},
        {"no answer before the time-out", std::nullopt, 0, ""},
        {"an answer after the time-out", "late", 11, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandardServices services;
        Answered answered;
        services.web->Get("http://127.0.0.1:9/", 10, answered.Keep());
        const RequestId id = services.requests->TakeNew().at(0).id;
        if (c.hostAnswer) {
            services.scheduler->Advance(c.answerAfter, 0.1);
            services.requests->Answer(id, *c.hostAnswer);
        }
        services.scheduler->Advance(30, 0.1);
        EXPECT_EQ(answered.bodies, (std::vector<std::string>{c.body}));
    }
}

TEST(WebRequestsTest, WithoutAHostTheRequestFailsInATurnOfItsOwn) {
    StandardServices services;
    services.requests = nullptr;
    Answered answered;
    services.web->Get("http://127.0.0.1:9/", 10, answered.Keep());
    EXPECT_TRUE(answered.bodies.empty());
    services.scheduler->Advance(0.1, 0.1);
    EXPECT_EQ(answered.bodies, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace lifelong
