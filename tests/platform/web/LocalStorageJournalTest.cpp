// The page's store keeps each game action whole: a tab closed at any change of a new life
// leaves the old life or the new one, a record of unfinished changes it cannot read is dropped,
// and the saved game and the services' records never share a journal.
#include "platform/web/LocalStorageStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeBrowserStorage.h"
#include "platform/web/StoreJournal.h"
#include "platform/web/StorePrefixes.h"

namespace lifelong {
namespace {

using namespace std::string_literals;

const std::string kJournal = StoreJournal::KeyFor(kSavedGamePrefix);
const std::string kRecordsJournal = StoreJournal::KeyFor(kServicesRecordsPrefix);

class LocalStorageJournalTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalStorageStore> Open(std::string_view prefix = kSavedGamePrefix) {
        return std::make_unique<LocalStorageStore>(storage_, log_, [this] { ++refusals_; }, std::string(prefix));
    }

    bool HasErrorLine() {
        const std::vector<LogLine> lines = log_.TakeLines();
        return std::any_of(lines.begin(), lines.end(), [](const LogLine& line) { return line.level == LogLevel::Error; });
    }

    std::size_t JournalWrites(const std::string& journal = kJournal) const {
        const auto& keys = storage_.ChangedKeys();
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), journal));
    }

    FakeBrowserStorage storage_;
    Log log_;
    int refusals_ = 0;
};

// A life worth keeping, beside entries that are not the saved game's.
void PlayOldLife(FakeBrowserStorage& storage, KeyValueStore& store) {
    storage.Set("lifelong-services:bestWealth", "i:99");
    storage.Set("another-site", "theirs");
    store.SetString("systemLanguage", "English");
    store.SetFloat("money", 1234.5f);
    store.SetString("playerName", "Ada\nLovelace");
    store.SetInt("level", 7);
    store.SetString("child_0", "Zoë");
    store.SetInt("child_0_sprite_id", 3);
}

// A new life as the child: everything wiped, then the child's first keys, as one action.
void PlayNewLifeAsChild(KeyValueStore& store) {
    store.BeginBatch();
    store.DeleteAll();
    store.SetString("systemLanguage", "English");
    store.SetFloat("money", 3000.f);
    store.SetInt("gems", 10);
    store.SetString("nationality", "Turkey");
    store.SetInt("skinColor", 1);
    store.SetString("choosedLanguage", "Turkish");
    store.SetString("playerName", "Zoë");
    store.SetInt("avatarId", 3);
    store.DeleteKey("never written");
    store.CommitBatch();
}

// What the storage holds, and what a store opened on it reads, after a tab is closed at the
// change after the first `deathAt` of a new life, and again at the change after `replayDeathAt`
// of the next visit's start (-1: that visit runs through).
struct Visit {
    FakeBrowserStorage::ItemMap items;
    std::vector<StoreEntry> entries;
};

Visit CloseDuringNewLife(int deathAt, int replayDeathAt) {
    FakeBrowserStorage storage;
    Log log;
    {
        LocalStorageStore store(storage, log, [] {});
        PlayOldLife(storage, store);
        storage.DieAfter(deathAt);
        try {
            PlayNewLifeAsChild(store);
        } catch (const TabDied&) {
        }
    }
    if (replayDeathAt >= 0) {
        storage.Reopen();
        storage.DieAfter(replayDeathAt);
        try {
            LocalStorageStore closedWhileStarting(storage, log, [] {});
        } catch (const TabDied&) {
        }
    }
    storage.Reopen();
    LocalStorageStore reopened(storage, log, [] {});
    return {storage.Items(), reopened.Entries()};
}

bool SameEntries(const std::vector<StoreEntry>& a, const std::vector<StoreEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const StoreEntry& x, const StoreEntry& y) { return x.key == y.key && x.value == y.value; });
}

TEST(LocalStorageNewLifeTest, ATabClosedAtAnyChangeOfANewLifeLeavesTheOldLifeOrTheNewOne) {
    // The whole action run through once: how many changes it makes, and both lives.
    const int noDeath = 1 << 20;
    const Visit oldLife = CloseDuringNewLife(0, -1);
    const Visit newLife = CloseDuringNewLife(noDeath, -1);
    ASSERT_FALSE(SameEntries(oldLife.entries, newLife.entries));
    ASSERT_EQ(newLife.items.count("another-site"), 1u);
    ASSERT_EQ(newLife.items.count("lifelong-services:bestWealth"), 1u);

    int changes = 0;
    {
        FakeBrowserStorage storage;
        Log log;
        LocalStorageStore store(storage, log, [] {});
        PlayOldLife(storage, store);
        const std::size_t before = storage.ChangedKeys().size();
        PlayNewLifeAsChild(store);
        changes = static_cast<int>(storage.ChangedKeys().size() - before);
    }
    ASSERT_GT(changes, 10);

    int oldOnes = 0, newOnes = 0;
    for (int deathAt = 0; deathAt <= changes; ++deathAt) {
        // The next visit may be closed while it finishes the journal too.
        for (int replayDeathAt = -1; replayDeathAt <= changes; ++replayDeathAt) {
            SCOPED_TRACE("closed after " + std::to_string(deathAt) + " changes, then after " +
                         std::to_string(replayDeathAt) + " at the next start");
            const Visit visit = CloseDuringNewLife(deathAt, replayDeathAt);
            const bool isOld = visit.items == oldLife.items && SameEntries(visit.entries, oldLife.entries);
            const bool isNew = visit.items == newLife.items && SameEntries(visit.entries, newLife.entries);
            EXPECT_TRUE(isOld || isNew);
            oldOnes += isOld;
            newOnes += isNew;
        }
    }
    // Closed before the journal was written the old life stays; once it is, the new one wins.
    EXPECT_GT(oldOnes, 0);
    EXPECT_GT(newOnes, 0);
}

TEST_F(LocalStorageJournalTest, OnlyAnActionOfSeveralChangesWritesAJournal) {
    auto store = Open();
    store->SetInt("outside a batch", 1);
    store->BeginBatch();
    store->SetInt("level", 2);
    store->CommitBatch();
    store->BeginBatch();
    store->DeleteKey("level");
    store->CommitBatch();
    EXPECT_EQ(JournalWrites(), 0u);

    store->BeginBatch();
    store->SetInt("level", 3);
    store->SetInt("gems", 4);
    store->CommitBatch();
    // An erase of everything is many removals, so it goes through the journal on its own too.
    store->BeginBatch();
    store->DeleteAll();
    store->CommitBatch();
    EXPECT_EQ(JournalWrites(), 4u);  // each written, then removed
    EXPECT_EQ(storage_.Items().count(kJournal), 0u);
    EXPECT_FALSE(HasErrorLine());
}

TEST_F(LocalStorageJournalTest, AJournalLeftBehindIsFinishedBeforeTheEntriesAreRead) {
    storage_.Set("lifelong:level", "i:1");
    storage_.Set("lifelong:old", "i:2");
    storage_.Set(kJournal, StoreJournal::Encode({{StorageChange::Kind::Set, "level", "i:8"},
                                                {StorageChange::Kind::Remove, "old", ""},
                                                {StorageChange::Kind::Set, "name\nwith:all", "s:Zoë"}}));
    auto store = Open();
    EXPECT_EQ(store->GetInt("level", 0), 8);
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetString("name\nwith:all", ""), "Zoë");
    EXPECT_EQ(storage_.Items().count(kJournal), 0u);
    EXPECT_FALSE(HasErrorLine());
}

TEST_F(LocalStorageJournalTest, AJournalThatCannotBeReadIsDroppedAndTheSaveLoads) {
    storage_.Set("lifelong:level", "i:5");
    std::string cut =
        StoreJournal::Encode({{StorageChange::Kind::RemoveAll, "", ""}, {StorageChange::Kind::Set, "level", "i:1"}});
    cut.pop_back();
    for (const std::string& journal : {cut, "garbage"s, ""s}) {
        SCOPED_TRACE("\"" + journal + "\"");
        storage_.Set(kJournal, journal);
        auto store = Open();
        EXPECT_EQ(store->GetInt("level", 0), 5);
        EXPECT_EQ(storage_.Items().count(kJournal), 0u);
        EXPECT_TRUE(HasErrorLine());
    }
}

TEST_F(LocalStorageJournalTest, TheServicesRecordsKeepAJournalOfTheirOwn) {
    auto save = Open();
    auto records = Open(kServicesRecordsPrefix);
    save->SetInt("level", 7);
    records->SetInt("bestWealth", 99);

    // The save's new life is cut short after its journal is written.
    storage_.DieAfter(1);
    try {
        save->BeginBatch();
        save->DeleteAll();
        save->SetInt("level", 1);
        save->CommitBatch();
    } catch (const TabDied&) {
    }
    save.reset();
    records.reset();
    storage_.Reopen();

    // The records' store opens first and neither reads nor finishes the save's journal.
    records = Open(kServicesRecordsPrefix);
    EXPECT_EQ(records->Entries().size(), 1u);
    EXPECT_EQ(records->GetInt("bestWealth", 0), 99);
    EXPECT_EQ(storage_.Items().count(kJournal), 1u);
    save = Open();
    EXPECT_EQ(save->GetInt("level", 0), 1);

    // Each store's journal is under its own key, and a new life leaves the records alone.
    records->BeginBatch();
    records->SetInt("bestWealth", 100);
    records->SetInt("bestLevel", 2);
    records->CommitBatch();
    save->BeginBatch();
    save->DeleteAll();
    save->SetString("systemLanguage", "English");
    save->CommitBatch();
    EXPECT_EQ(JournalWrites(kRecordsJournal), 2u);
    EXPECT_EQ(storage_.Items().count(kRecordsJournal), 0u);
    records = Open(kServicesRecordsPrefix);
    EXPECT_EQ(records->GetInt("bestWealth", 0), 100);
    EXPECT_EQ(records->GetInt("bestLevel", 0), 2);
}

TEST_F(LocalStorageJournalTest, AJournalTheBrowserRefusesLeavesTheChangesWrittenOneByOne) {
    storage_.Set("another-site", "theirs");
    auto store = Open();
    const std::string value(200, 'v');
    // Room for the two values, not for a journal holding them as well.
    storage_.SetQuota(storage_.Items().begin()->first.size() + storage_.Items().begin()->second.size() +
                      2 * (("lifelong:a"s).size() + 2 + value.size()) + 8);
    store->BeginBatch();
    store->SetString("a", value);
    store->SetString("b", value);
    store->CommitBatch();
    EXPECT_EQ(refusals_, 0);
    EXPECT_TRUE(HasErrorLine());
    store = Open();
    EXPECT_EQ(store->GetString("a", ""), value);
    EXPECT_EQ(store->GetString("b", ""), value);
    EXPECT_EQ(storage_.Items().count(kJournal), 0u);
}

TEST_F(LocalStorageJournalTest, ARefusedWriteKeepsTheValueForThisVisitAndIsTriedAgain) {
    auto store = Open();
    store->SetInt("level", 1);
    storage_.SetQuota(0);
    store->BeginBatch();
    store->SetInt("level", 2);
    store->SetInt("gems", 5);
    store->CommitBatch();
    store->SetInt("money", 7);
    EXPECT_EQ(refusals_, 1);  // the player hears it once
    EXPECT_EQ(store->GetInt("level", 0), 2);
    EXPECT_EQ(store->GetInt("gems", 0), 5);
    EXPECT_EQ(storage_.Items().at("lifelong:level"), "i:1");

    // With room again, writing the same value reaches the browser this time.
    storage_.SetQuota(1 << 20);
    store->SetInt("level", 2);
    store->BeginBatch();
    store->SetInt("gems", 5);
    store->CommitBatch();
    store = Open();
    EXPECT_EQ(store->GetInt("level", 0), 2);
    EXPECT_EQ(store->GetInt("gems", 0), 5);
    EXPECT_FALSE(store->HasKey("money"));
}

TEST_F(LocalStorageJournalTest, EntriesOfOthersAndValuesItCannotReadAreLeftAlone) {
    storage_.Set("another-site", "theirs");
    storage_.Set("lifelong-services:bestWealth", "i:99");
    storage_.Set("lifelong:unreadable", "x:1");
    auto store = Open();
    EXPECT_FALSE(store->HasKey("unreadable"));
    store->BeginBatch();
    store->SetInt("level", 1);
    store->SetInt("gems", 2);
    store->CommitBatch();
    EXPECT_EQ(storage_.Items().at("lifelong:unreadable"), "x:1");

    store->BeginBatch();
    store->DeleteAll();
    store->SetString("systemLanguage", "English");
    store->CommitBatch();
    const FakeBrowserStorage::ItemMap expected = {{"another-site", "theirs"},
                                                  {"lifelong-services:bestWealth", "i:99"},
                                                  {"lifelong:systemLanguage", "s:English"}};
    EXPECT_EQ(storage_.Items(), expected);
}

}  // namespace
}  // namespace lifelong
