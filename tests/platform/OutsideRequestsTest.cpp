// Requests the host answers later: each gets its own id, reaches the host once, and its answer
// runs once; late, repeated, unknown and forgotten answers change nothing.
#include "platform/OutsideRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifelong {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Reduces requests to their ids, so one vector comparison checks which requests came back, how
// many there are and their order.
std::vector<RequestId> Ids(const std::vector<OutsideRequest>& requests) {
    std::vector<RequestId> ids;
    for (const OutsideRequest& request : requests) ids.push_back(request.id);
    return ids;
}

TEST(OutsideRequestsTest, EachRequestReachesTheHostOnceAndWaitsUntilAnswered) {
    OutsideRequests requests;
    const RequestId first = requests.Post("openUrl", {{"url", "https://example.org"}});
    const RequestId second = requests.Post("testKind", {});
    // Zero has to stay outside the ids given out, since the next test answers id 0 and expects a
    // refusal.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    // Taking empties only the list of requests not yet told to the host. Both requests stay
    // pending, which is why a second take is empty while Pending still names them.
    const auto fresh = requests.TakeNew();
    ASSERT_EQ(Ids(fresh), (std::vector<RequestId>{first, second}));
    EXPECT_EQ(fresh[0].kind, "openUrl");
    EXPECT_EQ(fresh[0].fields, (Fields{{"url", "https://example.org"}}));
    EXPECT_TRUE(requests.TakeNew().empty());
    EXPECT_EQ(Ids(requests.Pending()), (std::vector<RequestId>{first, second}));

    // This request was posted without a callback, and its answer still counts as taken and ends
    // the wait.
    EXPECT_TRUE(requests.Answer(first, ""));
    EXPECT_EQ(Ids(requests.Pending()), (std::vector<RequestId>{second}));
}

TEST(OutsideRequestsTest, AnAnswerRunsOnceWithItsBody) {
    OutsideRequests requests;
    std::vector<std::string> bodies;
    const RequestId id = requests.Post("testKind", {}, [&](const std::string& body) { bodies.push_back(body); });
    struct Case {
        const char* name;
        RequestId id;
        bool taken;
    };
    // The rows share one object and run in order: the second row is refused only because the first
    // has used up the id.
    const Case cases[] = {
        {"the answer", id, true},
        {"the same answer again", id, false},
        {"an id never given", id + 100, false},
        {"id zero", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requests.Answer(c.id, "{\"ok\":true}"), c.taken);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"ok\":true}"}));
}

TEST(OutsideRequestsTest, AnAnswerMayPostTheNextRequest) {
    OutsideRequests requests;
    RequestId next = 0;
    // The callback posts into the same object while Answer is still running, so Answer must cope
    // with the stored requests changing during the call.
    const RequestId first = requests.Post("testKind", {}, [&](const std::string&) {
        next = requests.Post("testKind", {{"step", "2"}});
    });
    // Takes the first request out of the new ones, so the take after the answer can return only
    // what the callback posted.
    requests.TakeNew();
    ASSERT_TRUE(requests.Answer(first, ""));
    EXPECT_EQ(Ids(requests.TakeNew()), (std::vector<RequestId>{next}));
    EXPECT_EQ(Ids(requests.Pending()), (std::vector<RequestId>{next}));
}

TEST(OutsideRequestsTest, ForgottenRequestsIgnoreTheirAnswersAndTheirIdsAreNotGivenAgain) {
    OutsideRequests requests;
    int answered = 0;
    const RequestId old = requests.Post("testKind", {}, [&](const std::string&) { ++answered; });
    requests.Forget();
    EXPECT_TRUE(requests.Pending().empty());
    EXPECT_FALSE(requests.Answer(old, ""));
    EXPECT_EQ(answered, 0);

    const RequestId fresh = requests.Post("testKind", {}, [&](const std::string&) { ++answered; });
    // If the id came back, a late answer to the forgotten request would run the callback of the
    // new one.
    EXPECT_NE(fresh, old);
    // What the host has not been told yet still goes out: an address opened just before a
    // reload still opens.
    EXPECT_EQ(Ids(requests.TakeNew()), (std::vector<RequestId>{old, fresh}));
    EXPECT_FALSE(requests.Answer(old, ""));
    EXPECT_TRUE(requests.Answer(fresh, ""));
    EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace lifelong
