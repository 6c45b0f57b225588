// The world boards' side of the game services: nothing leaves before the player agrees; a report
// goes as a post and waits in the records' queue until the service acknowledges it, so a failed
// post, a forgotten one (a reload) and one a killed game never heard back about are sent again
// with the next report; a refusal is dropped; turning the boards off empties the queue.
#include <gtest/gtest.h>

#include "platform/StandardServices.h"

namespace lifelong {
namespace {

constexpr const char* kRichest = "richest_players";

class WorldGameServicesTest : public testing::Test {
protected:
    WorldGameServicesTest() { Build(); }

    void Build() {
        services_ = std::make_unique<StandardServices>();
        services_->UseRecords(records_);
        services_->boardsService = "http://127.0.0.1:9";
        services_->LocalServices().SetIdentifiers("[leaderboards]\nrichest_players=richest_players\nhighest_level=highest_level\n");
    }
    WorldGameServices& World() { return services_->WorldServices(); }
    std::vector<OutsideRequest> Posts() {
        std::vector<OutsideRequest> posts;
        for (OutsideRequest& request : services_->requests->TakeNew()) {
            if (request.kind == "post") posts.push_back(std::move(request));
        }
        return posts;
    }
    static std::string Field(const OutsideRequest& request, const std::string& name) {
        for (const auto& [field, value] : request.fields) {
            if (field == name) return value;
        }
        return "";
    }
    void Agree() { World().SetWorldBoards({true, "Ada", "Spain"}); }

    MemoryStore records_;
    std::unique_ptr<StandardServices> services_;
};

TEST_F(WorldGameServicesTest, NothingIsPostedUntilThePlayerAgrees) {
    World().ReportScore(kRichest, 500);
    EXPECT_TRUE(Posts().empty());
    EXPECT_FALSE(World().Queued(kRichest));
    Agree();
    World().ReportScore(kRichest, 600);
    const std::vector<OutsideRequest> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Field(posts[0], "url"), "http://127.0.0.1:9/api/boards/richest_players");
    const std::string body = Field(posts[0], "body");
    EXPECT_NE(body.find("\"score\":600"), std::string::npos) << body;
    EXPECT_NE(body.find("\"name\":\"Ada\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"install\":\"" + World().InstallId() + "\""), std::string::npos) << body;
}

TEST_F(WorldGameServicesTest, AReportNotAcknowledgedIsSentAgainWithTheNextOne) {
    Agree();
    World().ReportScore(kRichest, 500);
    std::vector<OutsideRequest> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    services_->requests->Answer(posts[0].id, "");  // offline
    EXPECT_EQ(World().Queued(kRichest), 500);
    World().ReportScore(kRichest, 400);  // lower: the queue keeps its best
    posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(Field(posts[0], "body").find("\"score\":500"), std::string::npos);
    services_->requests->Answer(posts[0].id, "503 {\"error\":\"not available\"}");
    EXPECT_EQ(World().Queued(kRichest), 500);
    // A reload forgets a post on its way: it is sent again, not waited for.
    World().ReportScore(kRichest, 500);
    posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    services_->requests->Forget();
    World().ReportScore(kRichest, 500);
    posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    services_->requests->Answer(posts[0].id, "200 {\"best\":500}");
    EXPECT_FALSE(World().Queued(kRichest));
    World().ReportScore(kRichest, 500);  // acknowledged already
    EXPECT_TRUE(Posts().empty());
}

TEST_F(WorldGameServicesTest, AGameKilledBeforeTheAnswerSendsTheQueueAtItsNextStart) {
    Agree();
    World().ReportScore(kRichest, 700);
    ASSERT_EQ(Posts().size(), 1u);
    const std::string install = World().InstallId();
    Build();  // a new run of the game on the same records, the answer never heard
    Agree();
    EXPECT_EQ(World().Queued(kRichest), 700);
    EXPECT_EQ(World().InstallId(), install);
    World().ReportScore(kRichest, 10);
    const std::vector<OutsideRequest> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(Field(posts[0], "body").find("\"score\":700"), std::string::npos);
}

TEST_F(WorldGameServicesTest, ARefusalIsDroppedAndTurningTheBoardsOffEmptiesTheQueue) {
    Agree();
    World().ReportScore(kRichest, 900);
    std::vector<OutsideRequest> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    services_->requests->Answer(posts[0].id, "422 {\"error\":\"score is beyond what the game can reach yet\"}");
    EXPECT_FALSE(World().Queued(kRichest));
    World().ReportScore("highest_level", 4);
    posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    services_->requests->Answer(posts[0].id, "429 {}");  // a wait, not a refusal
    EXPECT_EQ(World().Queued("highest_level"), 4);
    World().SetWorldBoards({false, "Ada", "Spain"});
    EXPECT_FALSE(World().Queued("highest_level"));
    World().ReportScore("highest_level", 5);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(WorldGameServicesTest, RemovingPostsTheInstallAndForgetsWhatWasSent) {
    Agree();
    World().ReportScore(kRichest, 500);
    services_->requests->Answer(Posts()[0].id, "200 {\"best\":500}");
    bool removed = false;
    World().RemoveFromWorldBoards([&removed](bool done) { removed = done; });
    const std::vector<OutsideRequest> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Field(posts[0], "url"), "http://127.0.0.1:9/api/boards/remove");
    EXPECT_EQ(Field(posts[0], "body"), "{\"install\":\"" + World().InstallId() + "\"}");
    services_->requests->Answer(posts[0].id, "200 {\"removed\":1}");
    EXPECT_TRUE(removed);
    World().ReportScore(kRichest, 500);  // on the boards again only if the player still agrees
    EXPECT_EQ(Posts().size(), 1u);
}

}  // namespace
}  // namespace lifelong
