// The page's store over its database: the shared store behaviour, one action's changes as one
// transaction, what changes while a transaction is in flight going whole into the next one, and
// a browser killed after any transaction of a new life leaving the old life or the new one.
#include "platform/web/IndexedDbStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../StoreContractTest.h"
#include "FakeBrowserDatabase.h"

namespace lifelong {
namespace {

using namespace std::string_literals;
using Kind = StorageChange::Kind;

// A reopen is the next visit of the page: every transaction ended, then a new writer and store
// over what the database holds.
class IndexedDbUnderTest : public StoreUnderTest {
public:
    IndexedDbUnderTest() { Open(); }

    KeyValueStore& Store() override { return *store_; }
    void Reopen() override {
        store_.reset();
        database_.FinishAll();
        writer_.reset();
        Open();
    }

private:
    void Open() {
        writer_ = std::make_unique<DatabaseWriter>(database_, log_, SaveNotices{[] { ADD_FAILURE() << "no write may be refused"; }, {}});
        store_ = std::make_unique<IndexedDbStore>(*writer_, std::string(kSaveStore), database_.Entries(kSaveStore));
    }

    FakeBrowserDatabase database_;
    Log log_;
    std::unique_ptr<DatabaseWriter> writer_;
    std::unique_ptr<IndexedDbStore> store_;
};

INSTANTIATE_TEST_SUITE_P(IndexedDb, StoreContractTest,
                         ::testing::Values(StoreBackEnd{"IndexedDb", [] { return std::make_unique<IndexedDbUnderTest>(); }}),
                         BackEndName);

class IndexedDbStoreTest : public ::testing::Test {
protected:
    IndexedDbStoreTest() { Open(); }

    void Open() {
        store_.reset();
        writer_ = std::make_unique<DatabaseWriter>(database_, log_, SaveNotices{});
        store_ = std::make_unique<IndexedDbStore>(*writer_, std::string(kSaveStore), database_.Entries(kSaveStore));
    }

    DatabaseChange Set(std::string key, std::string text) { return {std::string(kSaveStore), {Kind::Set, std::move(key), std::move(text)}}; }
    DatabaseChange Remove(std::string key) { return {std::string(kSaveStore), {Kind::Remove, std::move(key), {}}}; }
    DatabaseChange RemoveAll() { return {std::string(kSaveStore), {Kind::RemoveAll, {}, {}}}; }

    FakeBrowserDatabase database_;
    Log log_;
    std::unique_ptr<DatabaseWriter> writer_;
    std::unique_ptr<IndexedDbStore> store_;
};

TEST_F(IndexedDbStoreTest, OneActionIsOneTransaction) {
    store_->BeginBatch();
    store_->SetFloat("money", 4500.f);
    store_->SetString("Rented Room", "YES");
    store_->DeleteKey("selectedHouse");
    store_->CommitBatch();
    EXPECT_EQ(database_.InFlight(), 1u);
    database_.FinishAll();
    const std::vector<std::vector<DatabaseChange>> expected = {
        {Set("Rented Room", "s:YES"), Set("money", "f:4500"), Remove("selectedHouse")}};
    EXPECT_EQ(database_.Written(), expected);
}

TEST_F(IndexedDbStoreTest, WhatChangesWhileATransactionIsInFlightGoesWholeInTheNext) {
    store_->SetInt("level", 1);
    ASSERT_EQ(database_.InFlight(), 1u);
    // Two actions while the first is on its way; the second changes a key of the first again.
    store_->BeginBatch();
    store_->SetFloat("money", 10.f);
    store_->SetInt("xp", 5);
    store_->CommitBatch();
    store_->BeginBatch();
    store_->SetFloat("money", 20.f);
    store_->CommitBatch();
    EXPECT_EQ(database_.InFlight(), 1u) << "a second transaction was begun before the first ended";
    EXPECT_EQ(store_->GetFloat("money", 0.f), 20.f);
    database_.FinishAll();
    const std::vector<std::vector<DatabaseChange>> expected = {{Set("level", "i:1")},
                                                               {Set("money", "f:20"), Set("xp", "i:5")}};
    EXPECT_EQ(database_.Written(), expected);
    EXPECT_TRUE(writer_->Settled());
}

TEST_F(IndexedDbStoreTest, AnEraseOfEverythingGoesFirstAndTakesWhatCouldNotBeReadWithIt) {
    database_.Put(kSaveStore, "unreadable", "x:1");
    database_.Put(kSaveStore, "level", "i:7");
    Open();
    EXPECT_FALSE(store_->HasKey("unreadable"));
    EXPECT_EQ(store_->GetInt("level", 0), 7);
    store_->SetInt("gems", 3);
    store_->BeginBatch();
    store_->SetInt("gems", 4);
    store_->DeleteAll();
    store_->SetString("systemLanguage", "English");
    store_->CommitBatch();
    database_.FinishAll();
    EXPECT_EQ(database_.Written().back(), (std::vector<DatabaseChange>{RemoveAll(), Set("systemLanguage", "s:English")}));
    EXPECT_EQ(database_.Store(kSaveStore), (FakeBrowserDatabase::Items{{"systemLanguage", "s:English"}}));
}

// An old life, then a new life as the child as one action, with the browser killed after any
// number of transactions: the next visit finds the old life or the new one, never a mix.
TEST(IndexedDbNewLifeTest, ABrowserKilledAfterAnyTransactionOfANewLifeLeavesTheOldLifeOrTheNewOne) {
    const auto play = [](FakeBrowserDatabase& database, int killedAfter) {
        Log log;
        DatabaseWriter writer(database, log, SaveNotices{});
        IndexedDbStore store(writer, std::string(kSaveStore), database.Entries(kSaveStore));
        store.SetFloat("money", 1234.5f);
        store.BeginBatch();
        store.SetString("playerName", "Ada");
        store.SetInt("level", 7);
        store.SetString("child_0", "Zoë");
        store.CommitBatch();
        database.FinishAll();
        if (killedAfter >= 0) database.DieAfter(killedAfter);
        store.BeginBatch();
        store.DeleteAll();
        store.SetString("systemLanguage", "English");
        store.SetFloat("money", 3000.f);
        store.SetString("playerName", "Zoë");
        store.CommitBatch();
        // The market steps on while the new life is written.
        store.SetInt("Coin", 12);
        database.FinishAll();
    };
    FakeBrowserDatabase whole;
    play(whole, -1);
    const FakeBrowserDatabase::Items newLife = whole.Store(kSaveStore);
    const FakeBrowserDatabase::Items oldLife = {{"child_0", "s:Zoë"}, {"level", "i:7"}, {"money", "f:1234.5"}, {"playerName", "s:Ada"}};
    const FakeBrowserDatabase::Items newLifeBeforeTheMarket = {{"money", "f:3000"}, {"playerName", "s:Zoë"}, {"systemLanguage", "s:English"}};
    for (int killedAfter = 0; killedAfter <= 3; ++killedAfter) {
        SCOPED_TRACE("killed after " + std::to_string(killedAfter) + " transactions");
        FakeBrowserDatabase database;
        play(database, killedAfter);
        database.Restart();
        const FakeBrowserDatabase::Items& found = database.Store(kSaveStore);
        EXPECT_TRUE(found == oldLife || found == newLifeBeforeTheMarket || found == newLife);
        if (killedAfter == 0) {
            EXPECT_EQ(found, oldLife);
        }
    }
}

}  // namespace
}  // namespace lifelong
