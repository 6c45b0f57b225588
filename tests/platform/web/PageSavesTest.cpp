// The page's two stores over its database, and the one move of an older page's life out of
// localStorage: whole and in one transaction with its mark, never again once marked (a new life
// does not bring the old one back), and tried again at the next start when it was not saved.
#include "platform/web/PageSaves.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeBrowserDatabase.h"
#include "FakeBrowserStorage.h"
#include "platform/web/StoreJournal.h"
#include "platform/web/StorePrefixes.h"

namespace lifelong {
namespace {

using Kind = StorageChange::Kind;

class PageSavesTest : public ::testing::Test {
protected:
    PageSavesTest() {
        old_.Set("lifelong:playerName", "s:Ada");
        old_.Set("lifelong:money", "f:1234.5");
        old_.Set("lifelong:strange", "x:kept as it was");
        old_.Set("lifelong-services:life.1.name", "s:Ada");
        old_.Set("another-site", "theirs");
    }

    PageSaves& Open() {
        saves_.reset();
        saves_ = std::make_unique<PageSaves>(database_, old_, log_, SaveNotices{[this] { ++refusals_; }, {}});
        return *saves_;
    }

    FakeBrowserStorage old_;
    FakeBrowserDatabase database_;
    Log log_;
    int refusals_ = 0;
    std::unique_ptr<PageSaves> saves_;
};

TEST_F(PageSavesTest, TheOldLifeMovesInOnceInOneTransactionWithItsMark) {
    PageSaves& saves = Open();
    EXPECT_EQ(saves.Save().GetString("playerName", ""), "Ada");
    EXPECT_EQ(saves.Save().GetFloat("money", 0.f), 1234.5f);
    EXPECT_EQ(saves.Records().GetString("life.1.name", ""), "Ada");
    database_.FinishAll();
    ASSERT_EQ(database_.Written().size(), 1u);
    EXPECT_EQ(database_.Store(kSaveStore), (FakeBrowserDatabase::Items{{"money", "f:1234.5"}, {"playerName", "s:Ada"},
                                                                       {"strange", "x:kept as it was"}}));
    EXPECT_EQ(database_.Store(kRecordsStore), (FakeBrowserDatabase::Items{{"life.1.name", "s:Ada"}}));
    EXPECT_EQ(database_.Store(kMarksStore).count(std::string(PageSaves::kMovedMark)), 1u);

    // A new life, then the next start: the old life stays in localStorage and is not read again.
    saves_->Save().BeginBatch();
    saves_->Save().DeleteAll();
    saves_->Save().SetString("systemLanguage", "English");
    saves_->Save().CommitBatch();
    database_.FinishAll();
    PageSaves& next = Open();
    EXPECT_FALSE(next.Save().HasKey("playerName"));
    EXPECT_EQ(next.Save().Entries().size(), 1u);
    database_.FinishAll();
    EXPECT_EQ(database_.Written().size(), 2u);
    EXPECT_EQ(refusals_, 0);
}

TEST_F(PageSavesTest, AJournalTheOldPageLeftIsFinishedOnTheWayIn) {
    old_.Set(StoreJournal::KeyFor(kSavedGamePrefix), StoreJournal::Encode({{Kind::Set, "money", "f:3000"}}));
    EXPECT_EQ(Open().Save().GetFloat("money", 0.f), 3000.f);
    database_.FinishAll();
    EXPECT_EQ(database_.Store(kSaveStore).at("money"), "f:3000");
}

TEST_F(PageSavesTest, AMoveThatWasNotSavedIsMadeAgainAtTheNextStart) {
    database_.SetQuota(0);
    Open().Save().SetInt("level", 2);
    database_.FinishAll();
    EXPECT_EQ(refusals_, 1);
    EXPECT_TRUE(database_.Store(kSaveStore).empty());
    database_.SetQuota(1 << 20);
    PageSaves& saves = Open();
    database_.FinishAll();
    EXPECT_EQ(saves.Save().GetString("playerName", ""), "Ada");
    EXPECT_FALSE(saves.Save().HasKey("level"));
    EXPECT_EQ(database_.Store(kSaveStore).at("playerName"), "s:Ada");
}

TEST_F(PageSavesTest, ADatabaseWithTheMarkIsPlayedAsItIs) {
    database_.Put(kMarksStore, PageSaves::kMovedMark, "i:1");
    database_.Put(kSaveStore, "playerName", "s:Bo");
    PageSaves& saves = Open();
    EXPECT_EQ(saves.Save().GetString("playerName", ""), "Bo");
    EXPECT_FALSE(saves.Records().HasKey("life.1.name"));
    EXPECT_EQ(database_.InFlight(), 0u);
}

TEST_F(PageSavesTest, WithoutADatabaseTheOldLifeIsPlayedFromMemory) {
    database_.Close();
    PageSaves& saves = Open();
    EXPECT_EQ(saves.Save().GetString("playerName", ""), "Ada");
    saves.Save().SetInt("level", 2);
    EXPECT_EQ(refusals_, 1);
    EXPECT_EQ(database_.InFlight(), 0u);
}

}  // namespace
}  // namespace lifelong
