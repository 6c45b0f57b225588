// The journal's text: every change list comes back as written, however awkward its keys and
// values, and a text cut short, added to or made up is no journal.
#include "platform/web/StoreJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/StorePrefixes.h"

namespace lifelong {
namespace {

using namespace std::string_literals;
using Kind = StorageChange::Kind;

// The keys and values hold newlines, colons, digits and even a whole journal header, so a reader
// that looked for separators inside them would split them wrongly. Empty keys and the repeated
// erase must keep their places too. The s suffix keeps the bytes after a zero; a plain literal
// would stop at it.
std::vector<StorageChange> AwkwardChanges() {
    return {
        {Kind::RemoveAll, "", ""},
        {Kind::Set, "money", "f:3000"},
        {Kind::Set, "", "s:"},
        {Kind::Set, "two\nlines", "s:tab\there\nand a line"},
        {Kind::Set, "5:", "s:12:34:"},
        {Kind::Set, "s3:abc", "s:r4:name"},
        {Kind::Set, "nul\0inside"s, "s:\0\0"s},
        {Kind::Set, "ключ 🎲", "s:Zoë 👶🏽 مرحبا"},
        {Kind::Set, "journal 1 1\n", "s:journal 1 0\n"},
        {Kind::Remove, "name", ""},
        {Kind::Remove, "", ""},
        {Kind::RemoveAll, "", ""},
        {Kind::Set, "long", "s:" + std::string(100000, 'x')},
    };
}

TEST(StoreJournalTest, EveryChangeListComesBackAsWritten) {
    // An empty list is still a journal, so Decode must answer with an empty list there and not
    // with nothing. In the third list the order matters: a remove replayed after the set would
    // lose the level.
    const std::vector<std::vector<StorageChange>> lists = {
        {},
        {{Kind::RemoveAll, "", ""}},
        {{Kind::Remove, "level", ""}, {Kind::Set, "level", "i:1"}},
        AwkwardChanges(),
    };
    for (const auto& changes : lists) {
        const std::string text = StoreJournal::Encode(changes);
        // Cut to 200 bytes because the last list's text runs past 100,000.
        SCOPED_TRACE(text.substr(0, 200));
        const auto back = StoreJournal::Decode(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, changes);
    }
}

TEST(StoreJournalTest, AJournalCutShortOrAddedToIsNoJournal) {
    std::vector<StorageChange> changes = AwkwardChanges();
    changes.pop_back();  // keeps the cuts few
    const std::string text = StoreJournal::Encode(changes);
    // Runs from the empty text to one byte short of the whole, which is itself a good journal.
    for (std::size_t size = 0; size < text.size(); ++size) {
        EXPECT_FALSE(StoreJournal::Decode(text.substr(0, size)).has_value()) << "cut at " << size;
    }
    // Two of these look like further changes, so the reader has to stop at the count in the header
    // and refuse what follows. Without its s suffix the zero byte would be an empty string, and
    // the text would still be good.
    for (const std::string& extra : {"a"s, "r0:"s, "\n"s, "\0"s}) {
        EXPECT_FALSE(StoreJournal::Decode(text + extra).has_value()) << "added \"" << extra << "\"";
    }
}

TEST(StoreJournalTest, TextsNotWrittenByTheStoreAreNoJournal) {
    // The first texts spoil the header: its version, its count or its closing newline. The rest
    // promise more than they hold or spoil a change: "s3:abc9:i:5" announces a value of nine bytes
    // where three are left. 18446744073709551616 is 2^64, one more than an unsigned 64-bit number
    // holds, so a length that wrapped round to 0 would be taken for a good one.
    const std::string texts[] = {
        "",
        "i:5",
        "journal 2 0\n",
        "journal 1 \n",
        "journal 1 x\n",
        "journal 1 -1\n",
        "journal 1 +0\n",
        "journal 1 0",
        "journal 1 18446744073709551616\n",
        "journal 1 99\na",
        "journal 1 1\nq3:abc",
        "journal 1 1\ns3:abc",
        "journal 1 1\ns3:abc9:i:5",
        "journal 1 1\ns-1:abc1:x",
        "journal 1 1\ns3abc1:x",
        "journal 1 1\ns:abc",
        "journal 1 1\nr18446744073709551616:",
        "journal 1 2\na",
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(StoreJournal::Decode(text).has_value()) << "\"" << text << "\"";
    }
}

// The journal sits beside its store's entries: neither store's entries, nor an erase of all of
// them, may take in a journal.
TEST(StoreJournalTest, EachStoreHasAJournalKeyNoPrefixBegins) {
    const std::string_view prefixes[] = {kSavedGamePrefix, kServicesRecordsPrefix};
    EXPECT_EQ(StoreJournal::KeyFor(kSavedGamePrefix), "lifelong-journal");
    EXPECT_NE(StoreJournal::KeyFor(kSavedGamePrefix), StoreJournal::KeyFor(kServicesRecordsPrefix));
    for (const std::string_view owner : prefixes) {
        const std::string journal = StoreJournal::KeyFor(owner);
        // Each journal is held against both prefixes, since the two stores share one localStorage.
        // A journal key shorter than the prefix gives its whole self from substr, which cannot
        // equal the longer prefix.
        for (const std::string_view prefix : prefixes) {
            EXPECT_NE(journal.substr(0, prefix.size()), prefix) << journal << " begins with " << prefix;
        }
    }
}

}  // namespace
}  // namespace lifelong
