// The world boards' HTTP API on lifelong-serve, on SQLite and on PostgreSQL: a post and the
// reads that show it, every refusal (a table: its status, and nothing stored), the rate limits
// per install and per address with Retry-After, and the bound that grows with the months since
// an install first posted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BoardBackends.h"
#include "server/BoardRules.h"
#include "RawClient.h"
#include "RunningServer.h"

namespace lifelong {
namespace {

using Json = nlohmann::json;
// Ask gives the server five seconds; an answer that has not come by then fails the test with its
// method and target instead of hanging the run.
constexpr std::chrono::milliseconds kWait{5000};

// The score is a std::int64_t, so it is always written as a whole number. Bodies with a wrong type
// or a missing field are built in the refusal test instead.
std::string ScoreBody(const std::string& install, const std::string& name, std::int64_t score,
                      const std::string& country = "Spain") {
    return Json{{"install", install}, {"name", name}, {"country", country}, {"score", score}}.dump();
}

// The parameter names the backend, so each test runs once on SQLite and once on PostgreSQL. A test
// calls Start itself, because the limits differ from test to test, and it must do so before Ask,
// AskJson or ExpectNothingStored, which use server_ or store_ unchecked.
class BoardsApiTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database_ = BoardBackend::Database(GetParam());
        // The skip returns from SetUp here and the test body does not run, but TearDown still
        // does, with folder_ empty and server_ null.
        if (!database_) GTEST_SKIP() << "no PostgreSQL here (tools/with-postgres gives one)";
        folder_ = BoardBackend::FreshFolder();
        std::filesystem::create_directories(folder_ / "site");
    }
    void TearDown() override {
        // The server goes first: it serves from folder_ / "site" and holds the API that was given
        // the store on folder_ / "data", so the folder may only be removed once nothing uses it.
        server_.reset();
        // After a skipped SetUp the path is empty and there is nothing to remove.
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // Ownership runs one way: the store moves into the API and the API into the server. Resetting
    // server_ therefore ends store_ as well.
    void Start(const BoardLimits& limits = {}) {
        auto store = BoardBackend::Open(*database_, folder_ / "data");
        ASSERT_TRUE(store);
        // Taken before the move below, after which the local pointer is null.
        store_ = store.get();
        // The API reads the time through this lambda, so a test moves the clock by changing now_,
        // without waiting. It captures the fixture, which has to outlive the server.
        auto api = std::make_unique<BoardsApi>(std::move(store), limits, [this] { return now_; });
        server_ = std::make_unique<RunningServer>(folder_ / "site", ServerLimits{}, std::move(api));
        ASSERT_TRUE(server_->Bound());
    }

    RawAnswer Ask(const std::string& method, const std::string& target, const std::string& body = "",
                  const std::string& from = "127.0.0.1") {
        RawClient client(server_->Port(), from);
        EXPECT_TRUE(client.Connected());
        std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        // A POST states its length even when it is 0, so the empty body case is a complete
        // request. A GET without a body sends no length.
        if (method == "POST" || !body.empty()) request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        client.Send(request + "\r\n" + body);
        const auto answer = client.Read(kWait);
        EXPECT_TRUE(answer) << method << " " << target;
        // A missing answer has already failed the EXPECT above; the default value spares callers a
        // check of the optional.
        return answer.value_or(RawAnswer{});
    }
    // For requests that must succeed. With the last argument false a body that is not JSON gives a
    // discarded value instead of throwing, so the test goes on to report its own checks.
    Json AskJson(const std::string& method, const std::string& target, const std::string& body = "") {
        const RawAnswer answer = Ask(method, target, body);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return Json::parse(answer.body, nullptr, false);
    }
    // Counts in the store itself, not through the API, so a row that a read would hide still
    // shows. Both boards are looked at, since the refused posts aim at either.
    void ExpectNothingStored() {
        for (const char* board : {"richest_players", "highest_level"}) EXPECT_EQ(store_->Count(board), 0) << board;
    }

    std::optional<std::string> database_;
    std::filesystem::path folder_;
    std::unique_ptr<RunningServer> server_;
    // Borrowed: the API inside server_ owns the store, so this is valid only while server_ lives.
    BoardStore* store_ = nullptr;
    // Milliseconds, as BoardRules::kMonthMs is added to it. It stands still unless a test changes
    // it.
    std::int64_t now_ = 1'800'000'000'000;
};

TEST_P(BoardsApiTest, APostIsReadBackInTheTopAndAsTheInstallsOwnStanding) {
    Start();
    const std::string ada = InstallId(1);
    // Bea's 9000 goes in ahead of Ada's 4000, so Ada must come out as rank 2 of 2 with Bea as the
    // first entry above her.
    EXPECT_EQ(AskJson("POST", "/api/boards/richest_players", ScoreBody(InstallId(2), "Bea", 9000))["best"], 9000);
    const Json posted = AskJson("POST", "/api/boards/richest_players", ScoreBody(ada, "  Ada  ", 4000));
    EXPECT_EQ(posted["best"], 4000);
    EXPECT_EQ(posted["improved"], true);
    // The install in the query is what makes the read personal: it selects the "you" part and the
    // top entry marked as own.
    const Json read = AskJson("GET", "/api/boards/richest_players?install=" + ada);
    EXPECT_EQ(read["of"], 2);
    ASSERT_EQ(read["top"].size(), 2u);
    EXPECT_EQ(read["top"][0]["name"], "Bea");
    EXPECT_FALSE(read["top"][0].contains("install"));  // nobody learns another's id
    EXPECT_EQ(read["top"][1]["own"], true);
    EXPECT_EQ(read["you"]["rank"], 2);
    EXPECT_EQ(read["you"]["name"], "Ada");  // trimmed
    EXPECT_EQ(read["you"]["above"][0]["name"], "Bea");
    EXPECT_TRUE(AskJson("GET", "/api/boards/highest_level")["you"].is_null());
    // Ada posted to one board only, so one entry is removed, and the same read as before then has
    // no "you".
    EXPECT_EQ(AskJson("POST", "/api/boards/remove", Json{{"install", ada}}.dump())["removed"], 1);
    EXPECT_TRUE(AskJson("GET", "/api/boards/richest_players?install=" + ada)["you"].is_null());
}

// Every refusal of the API: its status, a reason, and nothing stored.
TEST_P(BoardsApiTest, EveryRefusalHasItsStatusAndStoresNothing) {
    Start();
    const std::string id = InstallId(5);
    const std::string board = "/api/boards/richest_players";
    // Starts from a good body and replaces one field, so a case built with it is wrong in that
    // field alone. The value is a Json, which lets a field take any type, null included.
    auto with = [&](const std::string& field, Json value) {
        Json body = {{"install", id}, {"name", "Ada"}, {"country", "Spain"}, {"score", 10}};
        body[field] = std::move(value);
        return body.dump();
    };
    // Replaces the score with the value it already has, which gives a valid body. Cases about the
    // board, the method or the size use it so that nothing else can be the cause of the refusal.
    const std::string okBody = with("score", 10);
    struct Case {
        std::string what, method, target, body;
        int status;
    };
    // The status tells the kinds of refusal apart: 400 for a body or query of the wrong shape or
    // type, 422 for a readable value outside the rules, 404 for the board, 405 for the method and
    // 413 for size. So a score of "100" gets 400 but 1.5 gets 422. Lengths count characters: 25
    // letters of two bytes are 50 bytes and are refused as 25. The 2 KB case pads a good body with
    // 2100 spaces, which JSON allows, so only its size is wrong.
    const std::vector<Case> cases = {
        {"not JSON", "POST", board, "{\"install\": ", 400},
        {"JSON, not an object", "POST", board, "[1, 2]", 400},
        {"an empty body", "POST", board, "", 400},
        {"text after the object", "POST", board, okBody + " x", 400},
        {"text that is not UTF-8", "POST", board, "{\"install\":\"" + id + "\",\"name\":\"A\xff\",\"country\":\"\",\"score\":1}", 400},
        {"a missing field", "POST", board, Json{{"install", id}, {"name", "Ada"}, {"score", 1}}.dump(), 400},
        {"an unknown field", "POST", board, Json{{"install", id}, {"name", "Ada"}, {"country", ""}, {"score", 1}, {"ip", "x"}}.dump(), 400},
        {"an unknown board", "POST", "/api/boards/fastest_players", okBody, 404},
        {"a body over 2 KB", "POST", board, okBody + std::string(2100, ' '), 413},
        {"a body over 64 KB", "POST", board, std::string(70 * 1024, ' '), 413},
        {"an install id too short", "POST", board, with("install", "abc123"), 400},
        {"an install id in capitals", "POST", board, with("install", "ABCDEF0123456789ABCDEF0123456789"), 400},
        {"an install id that is a number", "POST", board, with("install", 12345), 400},
        {"a name that is a number", "POST", board, with("name", 7), 400},
        {"an empty name", "POST", board, with("name", ""), 422},
        {"a name of spaces", "POST", board, with("name", " \u00A0 \u3000 "), 422},
        {"a name of 25 characters", "POST", board, with("name", std::string(25, 'a')), 422},
        {"a name of 25 letters of two bytes", "POST", board, with("name", [] { std::string s; for (int i = 0; i < 25; ++i) s += "ż"; return s; }()), 422},
        {"a name with a bell", "POST", board, with("name", "Ada\u0007"), 422},
        {"a name over two lines", "POST", board, with("name", "Ada\nLovelace"), 422},
        {"a name with a C1 control", "POST", board, with("name", "Ada\u0085"), 422},
        {"a country with a tab", "POST", board, with("country", "Spa\tin"), 422},
        {"a country of 49 characters", "POST", board, with("country", std::string(49, 'c')), 422},
        {"a negative score", "POST", board, with("score", -1), 422},
        {"a score with a fraction", "POST", board, with("score", 1.5), 422},
        {"a whole score written as a fraction", "POST", board, with("score", 5.0), 422},
        {"a score as text", "POST", board, with("score", "100"), 400},
        {"a score of null", "POST", board, with("score", nullptr), 400},
        {"a score past the 64-bit range", "POST", board, "{\"install\":\"" + id + "\",\"name\":\"Ada\",\"country\":\"\",\"score\":99999999999999999999}", 422},
        // JSON has no infinity; a number too large for a double is no JSON the reader takes.
        {"a score that is not finite", "POST", board, "{\"install\":\"" + id + "\",\"name\":\"Ada\",\"country\":\"\",\"score\":1e400}", 400},
        {"money beyond a first month's reach", "POST", board, with("score", 20'000'001), 422},
        {"a level beyond a first month's reach", "POST", "/api/boards/highest_level", with("score", 1001), 422},
        {"a board asked with PUT", "PUT", board, okBody, 405},
        {"a read with another question", "GET", board + "?install=" + id + "&x=1", "", 400},
        {"a read for an id that is none", "GET", board + "?install=1", "", 400},
        {"a removal with GET", "GET", "/api/boards/remove", "", 405},
        {"a removal without an install", "POST", "/api/boards/remove", "{}", 400},
        {"a removal of an id that is none", "POST", "/api/boards/remove", Json{{"install", "x"}}.dump(), 400},
    };
    for (const Case& each : cases) {
        const RawAnswer answer = Ask(each.method, each.target, each.body);
        EXPECT_EQ(answer.status, each.status) << each.what << ": " << answer.body;
        // The body of 70 * 1024 bytes is the one case whose answer need not carry a JSON reason;
        // the 413 for the body just over 2 KB must still have one.
        if (answer.status != 413 || each.body.size() < 64 * 1024) {
            const Json reason = Json::parse(answer.body, nullptr, false);
            EXPECT_TRUE(reason.is_object() && reason.contains("error")) << each.what << ": " << answer.body;
        }
        // Checked after every case, on one server and store, so a wrongly stored post shows up at
        // the case that caused it.
        ExpectNothingStored();
    }
    EXPECT_EQ(Ask("POST", board, okBody).status, 200);  // the same server takes a good post
}

TEST_P(BoardsApiTest, TooManyPostsFromOneInstallAreRefusedWithRetryAfter) {
    BoardLimits limits;
    // Only this limit is lowered. The clock stands still during the test, so no time passes in
    // which a further post could become allowed.
    limits.installPostsPerMinute = 3;
    Start(limits);
    const std::string id = InstallId(9);
    for (int score = 1; score <= 3; ++score) {
        EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(id, "Ada", score)).status, 200);
    }
    const RawAnswer refused = Ask("POST", "/api/boards/highest_level", ScoreBody(id, "Ada", 50));
    EXPECT_EQ(refused.status, 429);
    // atoi gives 0 for an empty or non-numeric field, so this asks for a header that is there and
    // names at least one second.
    EXPECT_GE(std::atoi(refused.Field("Retry-After").c_str()), 1);
    // The refused post carried 50, well above the earlier scores; a standing of 3 shows that it
    // was not stored.
    EXPECT_EQ(AskJson("GET", "/api/boards/highest_level?install=" + id)["you"]["score"], 3);
    // Another install, and another board of the same install, have buckets of their own.
    EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(InstallId(10), "Bea", 5)).status, 200);
    EXPECT_EQ(Ask("POST", "/api/boards/richest_players", ScoreBody(id, "Ada", 5)).status, 200);
}

TEST_P(BoardsApiTest, TooManyPostsFromOneAddressAreRefusedWhileAnotherAddressPosts) {
    BoardLimits limits;
    limits.addressPostsPerMinute = 4;
    Start(limits);
    for (int i = 0; i < 4; ++i) {
        // Each post comes from a different install, 20 to 23, so the limit per install cannot be
        // what refuses the fifth.
        EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(InstallId(20 + i), "Ada", 5), "127.0.0.7").status, 200);
    }
    const RawAnswer refused = Ask("POST", "/api/boards/highest_level", ScoreBody(InstallId(30), "Ada", 5), "127.0.0.7");
    EXPECT_EQ(refused.status, 429);
    EXPECT_FALSE(refused.Field("Retry-After").empty());
    EXPECT_EQ(store_->Count("highest_level"), 4);
    EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(InstallId(30), "Ada", 5), "127.0.0.8").status, 200);
}

TEST_P(BoardsApiTest, TheReachableScoreGrowsWithTheMonthsSinceTheFirstPost) {
    Start();
    const std::string id = InstallId(40);
    // This post starts the install's months at the present now_. A score of 900 is within a first
    // month's reach, while the refusal table shows 1001 to be beyond it.
    EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(id, "Ada", 900)).status, 200);
    // Half a month on, the install is still in its first month and 1500 stays out of reach.
    now_ += BoardRules::kMonthMs / 2;
    EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(id, "Ada", 1500)).status, 422);
    // One and a half months have now passed since the first post, and the same 1500 is accepted.
    now_ += BoardRules::kMonthMs;
    EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(id, "Ada", 1500)).status, 200);
    // A new install is held to one month's reach, however long another has played.
    EXPECT_EQ(Ask("POST", "/api/boards/highest_level", ScoreBody(InstallId(41), "Bea", 1500)).status, 422);
}

// BackendName makes the backend part of each test's name, so a failure tells which database it was
// on.
INSTANTIATE_TEST_SUITE_P(Backends, BoardsApiTest,
                         testing::Values(std::string(BoardBackend::kSqlite), std::string(BoardBackend::kPostgres)),
                         BackendName);

}  // namespace
}  // namespace lifelong
