// The life an older page left in localStorage, read for the move into the database: the entries
// of one prefix only, a journal left by a tab closed in the middle of an action finished (so any
// moment of the close reads as the old life or the new one), and a journal that cannot be read
// left out.
#include "platform/web/LocalStorageLife.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FakeBrowserStorage.h"
#include "platform/web/StoreJournal.h"
#include "platform/web/StorePrefixes.h"

namespace lifelong {
namespace {

using namespace std::string_literals;
using Kind = StorageChange::Kind;

const std::string kJournal = StoreJournal::KeyFor(kSavedGamePrefix);
const std::string kRecordsJournal = StoreJournal::KeyFor(kServicesRecordsPrefix);

class LocalStorageLifeTest : public ::testing::Test {
protected:
    std::vector<DatabaseEntry> Read(std::string_view prefix = kSavedGamePrefix) {
        return LocalStorageLife::Read(storage_, prefix, log_);
    }

    bool HasErrorLine() {
        const std::vector<LogLine> lines = log_.TakeLines();
        return std::any_of(lines.begin(), lines.end(), [](const LogLine& line) { return line.level == LogLevel::Error; });
    }

    FakeBrowserStorage storage_;
    Log log_;
};

TEST_F(LocalStorageLifeTest, ReadsTheEntriesOfItsPrefixAsTheyWere) {
    storage_.Set("lifelong:money", "f:1234.5");
    storage_.Set("lifelong:name\nwith:all", "s:Zoë");
    storage_.Set("lifelong:unreadable", "x:1");
    storage_.Set("lifelong-services:bestWealth", "i:99");
    storage_.Set("another-site", "theirs");
    storage_.Set("lifelong", "i:1");
    const std::vector<DatabaseEntry> expected = {{"money", "f:1234.5"}, {"name\nwith:all", "s:Zoë"}, {"unreadable", "x:1"}};
    EXPECT_EQ(Read(), expected);
    EXPECT_EQ(Read(kServicesRecordsPrefix), (std::vector<DatabaseEntry>{{"bestWealth", "i:99"}}));
    EXPECT_FALSE(HasErrorLine());
}

TEST_F(LocalStorageLifeTest, AJournalLeftBehindIsFinished) {
    storage_.Set("lifelong:level", "i:1");
    storage_.Set("lifelong:old", "i:2");
    storage_.Set(kJournal, StoreJournal::Encode({{Kind::Set, "level", "i:8"},
                                                {Kind::Remove, "old", ""},
                                                {Kind::Set, "name\nwith:all", "s:Zoë"}}));
    const std::vector<DatabaseEntry> expected = {{"level", "i:8"}, {"name\nwith:all", "s:Zoë"}};
    EXPECT_EQ(Read(), expected);
    EXPECT_FALSE(HasErrorLine());
}

TEST_F(LocalStorageLifeTest, AJournalThatCannotBeReadIsLeftOut) {
    storage_.Set("lifelong:level", "i:5");
    std::string cut = StoreJournal::Encode({{Kind::RemoveAll, "", ""}, {Kind::Set, "level", "i:1"}});
    cut.pop_back();
    for (const std::string& journal : {cut, "garbage"s, ""s}) {
        SCOPED_TRACE("\"" + journal + "\"");
        storage_.Set(kJournal, journal);
        EXPECT_EQ(Read(), (std::vector<DatabaseEntry>{{"level", "i:5"}}));
        EXPECT_TRUE(HasErrorLine());
    }
}

TEST_F(LocalStorageLifeTest, EachStoreFinishesOnlyItsOwnJournal) {
    storage_.Set("lifelong:level", "i:7");
    storage_.Set("lifelong-services:bestWealth", "i:99");
    storage_.Set(kJournal, StoreJournal::Encode({{Kind::RemoveAll, "", ""}, {Kind::Set, "level", "i:1"}}));
    storage_.Set(kRecordsJournal, StoreJournal::Encode({{Kind::Set, "bestLevel", "i:2"}}));
    EXPECT_EQ(Read(kServicesRecordsPrefix), (std::vector<DatabaseEntry>{{"bestLevel", "i:2"}, {"bestWealth", "i:99"}}));
    EXPECT_EQ(Read(), (std::vector<DatabaseEntry>{{"level", "i:1"}}));
}

// An older page's new life as the child, as it reached localStorage: the journal first, then
// each change, then the journal removed. A tab closed at any of those moments reads as the old
// life or the new one.
TEST(LocalStorageLifeCloseTest, ATabClosedAtAnyMomentOfANewLifeReadsAsTheOldLifeOrTheNewOne) {
    const std::vector<std::pair<std::string, std::string>> oldLife = {
        {"lifelong:systemLanguage", "s:English"}, {"lifelong:money", "f:1234.5"}, {"lifelong:playerName", "s:Ada\nLovelace"},
        {"lifelong:level", "i:7"}, {"lifelong:child_0", "s:Zoë"}, {"another-site", "theirs"}};
    const std::vector<StorageChange> newLife = {
        {Kind::RemoveAll, "", ""},          {Kind::Set, "systemLanguage", "s:English"}, {Kind::Set, "money", "f:3000"},
        {Kind::Set, "gems", "i:10"},        {Kind::Set, "playerName", "s:Zoë"},         {Kind::Remove, "never written", ""}};
    const std::vector<DatabaseEntry> before = {{"child_0", "s:Zoë"}, {"level", "i:7"}, {"money", "f:1234.5"},
                                               {"playerName", "s:Ada\nLovelace"}, {"systemLanguage", "s:English"}};
    const std::vector<DatabaseEntry> after = {{"gems", "i:10"}, {"money", "f:3000"}, {"playerName", "s:Zoë"},
                                              {"systemLanguage", "s:English"}};
    // Moment 0: the journal not yet written; 1 .. n + 1: written, and that many changes less one
    // applied; n + 2: the journal removed.
    const int moments = static_cast<int>(newLife.size()) + 3;
    int olds = 0, news = 0;
    for (int moment = 0; moment < moments; ++moment) {
        SCOPED_TRACE("closed at moment " + std::to_string(moment));
        FakeBrowserStorage storage;
        std::map<std::string, std::string> items(oldLife.begin(), oldLife.end());
        if (moment >= 1) items[kJournal] = StoreJournal::Encode(newLife);
        for (int i = 0; i < std::min(moment - 1, static_cast<int>(newLife.size())); ++i) {
            const StorageChange& change = newLife[static_cast<std::size_t>(i)];
            const std::string key = std::string(kSavedGamePrefix) + change.key;
            if (change.kind == Kind::Set) items[key] = change.text;
            if (change.kind == Kind::Remove) items.erase(key);
            if (change.kind == Kind::RemoveAll) std::erase_if(items, [](const auto& item) {
                return item.first.starts_with(kSavedGamePrefix);
            });
        }
        if (moment == moments - 1) items.erase(kJournal);
        for (const auto& [key, value] : items) storage.Set(key, value);
        Log log;
        const std::vector<DatabaseEntry> read = LocalStorageLife::Read(storage, kSavedGamePrefix, log);
        EXPECT_TRUE(read == before || read == after);
        olds += read == before;
        news += read == after;
    }
    EXPECT_EQ(olds, 1);
    EXPECT_EQ(news, moments - 1);
}

}  // namespace
}  // namespace lifelong
