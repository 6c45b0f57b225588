// The native web client against the stand-in time service: every kind of answer the service
// can give, and what the game is handed for it (the body as sent, or empty for a failure the
// client decides), addresses and time-outs it refuses without asking, and the body limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/WebRequests.h"
#include "platform/native/CurlWebClient.h"
#include "standin/TimeStandin.h"

namespace lifelong {
namespace {

using Clock = std::chrono::steady_clock;
// In seconds. The hanging answer uses all of it, so it is kept short, and the table test derives
// its upper bound from it.
constexpr double kShortTimeout = 0.5;

// Runs one GET to the end on `client`; the test fails if it is not back well after its time-out.
CurlWebClient::Completion GetWhole(CurlWebClient& client, const std::string& url, double timeout = kShortTimeout) {
    const auto ticket = client.Get(url, timeout);
    // WaitForAll takes a point in time, not a duration. Five seconds leaves ample room over the
    // default half second.
    EXPECT_TRUE(client.WaitForAll(Clock::now() + std::chrono::seconds(5))) << url << " did not come back";
    std::vector<CurlWebClient::Completion> done = client.TakeDone();
    // Holds only if the client has no other request running or untaken, since TakeDone hands over
    // every finished one.
    EXPECT_EQ(done.size(), 1u);
    // EXPECT_EQ does not stop the function, so an empty list must leave here before done[0] is
    // read.
    if (done.empty()) return {};
    EXPECT_EQ(done[0].ticket, ticket);
    return done[0];
}

class CurlWebClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(standin.Start(), 0); }
    std::string DateUrl() const { return standin.BaseUrl() + std::string(TimeStandin::kDatePath); }

    // Declared before the client, so it is destroyed after it: the service outlives any request
    // the client still holds.
    TimeStandin standin{"2027-01-01"};
    CurlWebClient client{WebRequests::kMostBodyBytes};
};

TEST_F(CurlWebClientTest, EachAnswerOfTheServiceGivesTheBodyAsSentOrAFailure) {
    struct Case {
        const char* kind;
        bool delivered;  // the body as sent; otherwise a failure with an empty body
    };
    // Delivery depends on the transfer, not the content: a body that is not JSON or holds an
    // absurd date still arrives as sent, while a cut-short, oversized or status 500 answer fails.
    const Case cases[] = {
        {"good", true},         {"empty", true},      {"cut-short", false}, {"gigantic", false},
        {"not-json", true},     {"marker-twice", true}, {"not-a-date", true}, {"far-past", true},
        {"far-future", true},   {"http-500", false},  {"hang", false},      {"offline", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto answer = TimeStandin::AnswerNamed(c.kind);
        ASSERT_TRUE(answer);
        standin.SetAnswer(*answer);
        const auto started = Clock::now();
        const CurlWebClient::Completion done = GetWhole(client, DateUrl());
        EXPECT_EQ(done.ok, c.delivered);
        // WholeBody is asked only for delivered rows, because value() throws when there is no body
        // to give.
        EXPECT_EQ(done.body, c.delivered ? TimeStandin::WholeBody(*answer, "2027-01-01").value() : "");
        EXPECT_LT(Clock::now() - started, std::chrono::duration<double>(kShortTimeout + 1)) << "waited past the time-out";
    }
}

TEST_F(CurlWebClientTest, TheConnectivityTestFailsOnlyWhileTheServiceIsOffline) {
    // Succeeds first at the same address, so the failure below comes from the switch to Offline.
    EXPECT_TRUE(GetWhole(client, standin.BaseUrl() + "/").ok);
    standin.SetAnswer(TimeStandin::Answer::Offline);
    const CurlWebClient::Completion offline = GetWhole(client, standin.BaseUrl() + "/");
    EXPECT_FALSE(offline.ok);
    EXPECT_EQ(offline.body, "");
}

TEST_F(CurlWebClientTest, TheDateTheServiceHoldsIsTheOneAnswered) {
    standin.SetDate("2031-07-15");
    EXPECT_EQ(GetWhole(client, DateUrl()).body, TimeStandin::DateJson("2031-07-15"));
}

TEST_F(CurlWebClientTest, ARefusedConnectionFailsAtOnce) {
    TimeStandin closed;
    ASSERT_GT(closed.Start(), 0);
    // The address is taken while the service runs, so it names a port that was really in use
    // before Stop.
    const std::string url = closed.BaseUrl() + "/";
    closed.Stop();  // nothing listens on its port any more
    const auto started = Clock::now();
    // The time-out is 5 s but the bound below is 2 s, so a client that merely waited for its
    // time-out would fail the test.
    const CurlWebClient::Completion done = GetWhole(client, url, 5);
    EXPECT_FALSE(done.ok);
    EXPECT_EQ(done.body, "");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
}

TEST_F(CurlWebClientTest, OtherAddressesAndUnusableTimeOutsFailWithoutARequest) {
    const std::string port = std::to_string(standin.Start());
    // Each row has one thing wrong: the first six pair a bad address with a usable time-out, the
    // last four a good address with a bad time-out.
    const std::vector<std::pair<std::string, double>> cases = {
        {"ftp://127.0.0.1:" + port + "/", 1},
        {"file:///etc/hostname", 1},
        {"javascript:alert(1)", 1},
        {"127.0.0.1:" + port + "/", 1},
        {"http://", 1},
        {"", 1},
        {DateUrl(), 0},
        {DateUrl(), -1},
        {DateUrl(), std::nan("")},
        {DateUrl(), INFINITY},
    };
    for (const auto& [url, timeout] : cases) {
        SCOPED_TRACE(url + " in " + std::to_string(timeout) + " s");
        const CurlWebClient::Completion done = GetWhole(client, url, timeout);
        EXPECT_FALSE(done.ok);
        EXPECT_EQ(done.body, "");
    }
    // Checked before the good request below, so that one cannot add to the count.
    EXPECT_EQ(standin.ServiceRequests(), 0);
    EXPECT_TRUE(GetWhole(client, "HTTP://127.0.0.1:" + port + "/").ok) << "the scheme is read in any case";
}

TEST_F(CurlWebClientTest, ABodyAtTheLimitIsKeptAndOneByteMoreIsAFailure) {
    const std::string body = TimeStandin::DateJson("2027-01-01");
    // The limit is inclusive: a body of n bytes passes a limit of n and fails a limit of n - 1.
    CurlWebClient atLimit(body.size());
    CurlWebClient belowLimit(body.size() - 1);
    EXPECT_EQ(GetWhole(atLimit, DateUrl()).body, body);
    const CurlWebClient::Completion over = GetWhole(belowLimit, DateUrl());
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.body, "");
}

TEST_F(CurlWebClientTest, RequestsInFlightRunSideBySideAndEachKeepsItsTicket) {
    standin.SetDelay(0.3);
    std::vector<CurlWebClient::Ticket> tickets;
    const auto started = Clock::now();
    // Even turns ask for the date and odd ones for the root, so a body handed to the wrong ticket
    // can be noticed.
    for (int i = 0; i < 4; ++i) tickets.push_back(client.Get(i % 2 ? standin.BaseUrl() + "/" : DateUrl(), 5));
    EXPECT_EQ(client.Outstanding(), 4u);
    ASSERT_TRUE(client.WaitForAll(Clock::now() + std::chrono::seconds(5)));
    // Four delays of 0.3 s one after another take at least 1.2 s, which is over this bound; side
    // by side they take little more than 0.3 s.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1100)) << "the requests waited for each other";
    std::vector<CurlWebClient::Completion> done = client.TakeDone();
    ASSERT_EQ(done.size(), 4u);
    EXPECT_EQ(client.Outstanding(), 0u);
    for (const CurlWebClient::Completion& completion : done) {
        // Completions may come in any order, so the ticket leads back to the request. An unknown
        // ticket gives index 4 and stops at the assertion.
        const auto index = std::find(tickets.begin(), tickets.end(), completion.ticket) - tickets.begin();
        ASSERT_LT(index, 4);
        EXPECT_EQ(completion.body, index % 2 ? "ok\n" : TimeStandin::DateJson("2027-01-01"));
    }
}

TEST_F(CurlWebClientTest, AClientGoesAwayWithoutWaitingForAHangingRequest) {
    standin.SetAnswer(TimeStandin::Answer::Hang);
    const auto started = Clock::now();
    {
        // The inner scope puts the client's destructor inside the timed span. Had it waited for
        // the 30 s time-out, the 3 s bound would be missed.
        CurlWebClient leaving(WebRequests::kMostBodyBytes);
        leaving.Get(DateUrl(), 30);
        // Gives the request time to get under way, so that the client is destroyed with it in
        // flight.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
}

}  // namespace
}  // namespace lifelong
