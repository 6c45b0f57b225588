// The page's writes when the browser will not keep them: a purchase the full storage refuses is
// written whole later or not at all (never the price without the house), the player is told once
// and told again only after saving worked in between, and a tab whose life another tab took, or a
// page without a database, writes nothing.
#include "platform/web/DatabaseWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeBrowserDatabase.h"
#include "platform/web/IndexedDbStore.h"

namespace lifelong {
namespace {

class DatabaseWriterTest : public ::testing::Test {
protected:
    DatabaseWriterTest() { Open(); }

    void Open() {
        save_.reset();
        records_.reset();
        writer_ = std::make_unique<DatabaseWriter>(database_, log_,
                                                   SaveNotices{[this] { told_ += "refused "; }, [this] { told_ += "saved "; }});
        save_ = std::make_unique<IndexedDbStore>(*writer_, std::string(kSaveStore), database_.Entries(kSaveStore));
        records_ = std::make_unique<IndexedDbStore>(*writer_, std::string(kRecordsStore), database_.Entries(kRecordsStore));
    }

    void BuyTheRoom() {
        save_->BeginBatch();
        save_->SetFloat("money", 4500.f);
        save_->SetString("Rented Room", "YES");
        save_->SetString("selectedHouse", "Rented Room");
        save_->CommitBatch();
    }

    void EatAnApple() {
        save_->BeginBatch();
        save_->SetFloat("money", 4495.f);
        save_->SetFloat("hunger", 80.f);
        save_->CommitBatch();
    }

    // The room is bought with the storage a few bytes short of it; the apple would fit alone.
    void BuyWithTheStorageFull() {
        save_->SetFloat("money", 5000.f);
        database_.FinishAll();
        database_.SetQuota(std::string("moneyf:5000").size() + std::string("hungerf:80").size());
        BuyTheRoom();
        database_.FinishAll();
        EatAnApple();
        database_.FinishAll();
    }

    FakeBrowserDatabase database_;
    Log log_;
    std::string told_;
    std::unique_ptr<DatabaseWriter> writer_;
    std::unique_ptr<IndexedDbStore> save_;
    std::unique_ptr<IndexedDbStore> records_;
};

TEST_F(DatabaseWriterTest, APurchaseTheFullStorageRefusesIsNeverSavedHalf) {
    BuyWithTheStorageFull();
    // The apple's money counts the room's price, so it is refused with the room, not written alone.
    EXPECT_EQ(database_.Store(kSaveStore), (FakeBrowserDatabase::Items{{"money", "f:5000"}}));
    EXPECT_EQ(told_, "refused ");
    EXPECT_EQ(save_->GetFloat("money", 0.f), 4495.f);
    EXPECT_FALSE(writer_->Settled());

    // With room again, the next change takes everything that waited.
    database_.SetQuota(1 << 20);
    save_->SetInt("Coin", 7);
    database_.FinishAll();
    const FakeBrowserDatabase::Items everything = {{"Coin", "i:7"}, {"Rented Room", "s:YES"}, {"hunger", "f:80"},
                                                   {"money", "f:4495"}, {"selectedHouse", "s:Rented Room"}};
    EXPECT_EQ(database_.Store(kSaveStore), everything);
    EXPECT_EQ(told_, "refused saved ");
    EXPECT_TRUE(writer_->Settled());
    Open();
    EXPECT_EQ(save_->GetString("Rented Room", ""), "YES");
    EXPECT_EQ(save_->GetFloat("money", 0.f), 4495.f);
}

TEST_F(DatabaseWriterTest, APageClosedWhileTheStorageIsFullKeepsTheLifeOfItsLastSave) {
    BuyWithTheStorageFull();
    Open();
    EXPECT_EQ(save_->GetFloat("money", 0.f), 5000.f);
    EXPECT_FALSE(save_->HasKey("Rented Room"));
}

TEST_F(DatabaseWriterTest, ThePlayerIsToldOnceARefusalBeginsAndOnceWhenSavingWorksAgain) {
    database_.SetQuota(0);
    for (int i = 0; i < 3; ++i) {
        save_->SetInt("level", i + 1);
        database_.FinishAll();
    }
    EXPECT_EQ(told_, "refused ");
    database_.SetQuota(1 << 20);
    save_->SetInt("level", 9);
    save_->SetInt("gems", 1);
    database_.FinishAll();
    EXPECT_EQ(told_, "refused saved ");
    database_.SetQuota(0);
    save_->SetInt("level", 10);
    database_.FinishAll();
    EXPECT_EQ(told_, "refused saved refused ");
}

TEST_F(DatabaseWriterTest, ChangesThatCameDuringARefusedTransactionAreTriedAtOnce) {
    database_.SetQuota(0);
    save_->SetInt("level", 1);
    save_->SetInt("gems", 2);  // waits for the first
    ASSERT_TRUE(database_.FinishOne());
    EXPECT_EQ(database_.InFlight(), 1u);
    database_.SetQuota(1 << 20);
    database_.FinishAll();
    EXPECT_EQ(database_.Store(kSaveStore), (FakeBrowserDatabase::Items{{"gems", "i:2"}, {"level", "i:1"}}));
    EXPECT_EQ(told_, "refused saved ");
}

TEST_F(DatabaseWriterTest, TheSaveAndTheRecordsKeepTheirOrderAndMayShareATransaction) {
    records_->SetString("life.1.name", "Ada");
    save_->SetString("playerName", "Ada");
    records_->SetInt("bestLevel", 2);
    database_.FinishAll();
    ASSERT_EQ(database_.Written().size(), 2u);
    EXPECT_EQ(database_.Written()[0].front().store, kRecordsStore);
    EXPECT_EQ(database_.Written()[1].size(), 2u);
    EXPECT_EQ(database_.Store(kRecordsStore).size(), 2u);
    EXPECT_EQ(database_.Store(kSaveStore).size(), 1u);
}

TEST_F(DatabaseWriterTest, ATabWhoseLifeWasTakenWritesNothingMore) {
    save_->SetInt("level", 3);
    database_.FinishAll();
    database_.TakeOver();
    save_->SetInt("level", 4);
    database_.FinishAll();
    EXPECT_TRUE(writer_->Taken());
    database_.Restart();
    save_->SetInt("level", 5);
    records_->SetInt("bestLevel", 5);
    EXPECT_EQ(database_.InFlight(), 0u);
    EXPECT_EQ(database_.Store(kSaveStore), (FakeBrowserDatabase::Items{{"level", "i:3"}}));
    EXPECT_EQ(told_, "");
}

TEST_F(DatabaseWriterTest, APageWithoutADatabasePlaysOnFromMemory) {
    database_.Close();
    save_->SetInt("level", 3);
    records_->SetInt("bestLevel", 3);
    EXPECT_EQ(database_.InFlight(), 0u);
    EXPECT_EQ(told_, "refused ");
    EXPECT_EQ(save_->GetInt("level", 0), 3);
}

}  // namespace
}  // namespace lifelong
