// What every saved-state store must do, whatever keeps the data: typed reads and writes,
// defaults, deleting, odd keys and values, and the order of Entries().
#include "StoreContractTest.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace lifelong {
namespace {

using namespace std::string_literals;

// Checks the behaviour shared by the stores that StoreContractTest is run with. A case pairs a key
// with a typed value: Write picks the setter from the type held, ReadAs picks the matching getter,
// and Same compares the result, floats by their bits. Tests reach the store through Store(), and
// most call Reopen() between writing and reading, so that the kept data is checked and not just
// what is in memory. The later tests cover the count of writes and nested batches.
struct Case {
    std::string key;
    StoredValue value;
};

// A short description for failure messages, even of a megabyte value.
std::string Describe(const StoredValue& value) {
    std::ostringstream out;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        out << "int " << *number;
    } else if (const auto* real = std::get_if<float>(&value)) {
        // Different NaNs can print the same text, so the bits are what tells them apart in a
        // failure; 0.75 shows as bits 0x3f400000.
        out << "float " << *real << " (bits 0x" << std::hex << std::bit_cast<std::uint32_t>(*real)
            << ")";
    } else {
        const std::string& text = std::get<std::string>(value);
        out << "string of " << text.size() << " bytes \"" << text.substr(0, 40)
            << (text.size() > 40 ? "...\"" : "\"");
    }
    return out.str();
}

// Floats compare by bit pattern: a NaN must come back as the very same NaN, -0 as -0.
bool Same(const StoredValue& a, const StoredValue& b) {
    // The type is part of the value, so int 7 and float 7 differ. This check also has to come
    // first, because std::get<float>(b) below throws when b holds another type.
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* real = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*real) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Calls the setter for the type that the value holds. The last branch takes whatever is neither
// int nor float to be a string, and std::get would throw if StoredValue gained a fourth type.
void Write(KeyValueStore& store, const std::string& key, const StoredValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Reads `key` with the getter of the type of `like`, with a default no case ever stores.
StoredValue ReadAs(const KeyValueStore& store, const std::string& key, const StoredValue& like) {
    // The index is the position of the type within StoredValue, so these case numbers must follow
    // any change in the order of its types.
    switch (like.index()) {
        case 0: return store.GetInt(key, -424242);
        case 1: return store.GetFloat(key, -4242.5f);
        default: return store.GetString(key, "(default)");
    }
}

std::string Bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // Seven shares no factor with 256, so each full block of 256 bytes holds every byte value
        // once. Adding i / 256 shifts each block by one, so neighbouring blocks differ: byte 1 is
        // 7, byte 257 is (1799 + 1) % 256 = 8. A lost or swapped block therefore changes the data.
        // The pattern repeats after 65536 bytes.
        bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
    }
    return bytes;
}

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

const std::vector<Case>& OddCases() {
    // Built once, since it holds an 8 MiB value and several loops walk it. Keys must stay
    // distinct, because a test compares the number of entries with the number of cases. The s
    // suffix keeps the bytes after an embedded NUL; with a plain literal, "a\0" would become the
    // same key as "a".
    static const std::vector<Case> cases = {
        {"money", 1250},
        {"zero", 0},
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"energy", 0.75f},
        {"name", "Ada"s},
        {"", "the empty key"s},
        {"empty string", ""s},
        {"nul\0inside"s, "a\0b\0"s},
        {"nul", "shorter key, other value"s},
        {"a", 1},
        {"a\0"s, 2},
        {"trailing space ", 3},
        {"ключ 🎲", "значение ✓"s},
        {"\xff\xfe not text", "\xc3\x28\x80"s},
        {std::string(100000, 'k'), 7},
        {"every byte", Bytes(8 << 20)},
    };
    return cases;
}

// The bit patterns cover values that == cannot judge, such as NaNs with different payloads and
// minus zero, and denormals that a flush to zero would lose. The descriptions serve as the store
// keys, so they must differ from each other.
std::vector<Case> SpecialFloats() {
    return {
        {"quiet NaN", FromBits(0x7fc00000)},
        {"NaN with payload", FromBits(0x7fc12345)},
        {"negative NaN", FromBits(0xffc00001)},
        {"signalling NaN", FromBits(0x7f800001)},
        {"minus zero", -0.0f},
        {"plus infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"smallest denormal", FromBits(0x00000001)},
        {"largest denormal", FromBits(0x007fffff)},
        {"negative denormal", FromBits(0x80000010)},
        {"largest", std::numeric_limits<float>::max()},
        {"not a double's float", 0.1f},
    };
}

// Expects each case to be present and to read back with its own type. A getter that falls back to
// its default fails here too, since no case holds that default. The trace cuts the key to 40 bytes
// because one key is 100000 bytes long.
void ExpectStored(const KeyValueStore& store, const std::vector<Case>& cases) {
    for (const Case& item : cases) {
        SCOPED_TRACE("key of " + std::to_string(item.key.size()) + " bytes: " +
                     item.key.substr(0, 40));
        EXPECT_TRUE(store.HasKey(item.key));
        StoredValue read = ReadAs(store, item.key, item.value);
        EXPECT_TRUE(Same(read, item.value))
            << "wrote " << Describe(item.value) << ", read " << Describe(read);
    }
}

TEST_P(StoreContractTest, ReadsBackEveryValueAsWritten) {
    for (const Case& item : OddCases()) {
        Write(Store(), item.key, item.value);
    }
    ExpectStored(Store(), OddCases());
    Reopen();
    ExpectStored(Store(), OddCases());
    // Reading key by key would not notice an extra entry; the count does.
    EXPECT_EQ(Store().Entries().size(), OddCases().size());
}

TEST_P(StoreContractTest, KeepsFloatBitPatterns) {
    for (const Case& item : SpecialFloats()) {
        Write(Store(), item.key, item.value);
    }
    ExpectStored(Store(), SpecialFloats());
    Reopen();
    ExpectStored(Store(), SpecialFloats());
}

TEST_P(StoreContractTest, MissingKeyGivesTheDefault) {
    Store().SetInt("other", 5);
    EXPECT_FALSE(Store().HasKey("missing"));
    EXPECT_EQ(Store().GetInt("missing", 17), 17);
    EXPECT_EQ(Store().GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(Store().GetString("missing", ""s), "");
}

TEST_P(StoreContractTest, ReadingAsAnotherTypeGivesTheDefault) {
    Store().SetInt("int", 5);
    Store().SetFloat("float", 5.0f);
    Store().SetString("string", "5");
    // Reopening first means that the type of each value must have been kept with the data. All
    // three values are a form of five, so a store that converts between types would return 5
    // instead of the default.
    Reopen();
    EXPECT_EQ(Store().GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetString("int", "none"), "none");
    EXPECT_EQ(Store().GetInt("float", -1), -1);
    EXPECT_EQ(Store().GetString("float", "none"), "none");
    EXPECT_EQ(Store().GetInt("string", -1), -1);
    EXPECT_EQ(Store().GetFloat("string", -1.0f), -1.0f);
    // The wrong-type read leaves the value alone.
    EXPECT_EQ(Store().GetInt("int", -1), 5);
    EXPECT_EQ(Store().GetFloat("float", -1.0f), 5.0f);
    EXPECT_EQ(Store().GetString("string", "none"), "5");
}

TEST_P(StoreContractTest, OverwritingWithAnotherTypeReplacesTheValue) {
    // The slot goes from int to string to float and back to int. Both 3 and 3.0f are in the list,
    // so a change of type alone, with the same number, has to be told apart.
    const std::vector<StoredValue> sequence = {StoredValue(3), StoredValue("three"s),
                                               StoredValue(3.0f), StoredValue(4)};
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + ": " + Describe(sequence[i]));
        Write(Store(), "slot", sequence[i]);
        Reopen();
        // A value left over under its old type would show as a second entry. The assertion stops
        // the test here, as the next line indexes the first entry.
        ASSERT_EQ(Store().Entries().size(), 1u);
        EXPECT_TRUE(Same(Store().Entries()[0].value, sequence[i]));
        for (const StoredValue& other : sequence) {
            // Only the other types are tried: with int 3 in the slot, reading it as a float must
            // give the default -4242.5 and not 3.0. The two ints are skipped for each other, as
            // the same getter rightly finds the current one.
            if (other.index() != sequence[i].index()) {
                EXPECT_FALSE(Same(ReadAs(Store(), "slot", other), other));
            }
        }
    }
}

TEST_P(StoreContractTest, DeleteKeyRemovesOnlyThatKey) {
    Store().SetInt("a", 1);
    // This key differs from "a" only by a trailing NUL, so a store that cuts keys at the NUL would
    // lose it with the delete below.
    Store().SetString("a\0"s, "near twin");
    Store().SetFloat("b", 2.0f);
    Store().DeleteKey("a");
    Store().DeleteKey("never written");
    Reopen();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetInt("a", -1), -1);
    EXPECT_EQ(Store().GetString("a\0"s, ""), "near twin");
    EXPECT_EQ(Store().GetFloat("b", 0.0f), 2.0f);
    EXPECT_FALSE(Store().HasKey("never written"));
    // The twin and "b" remain; deleting a key that was never written must not create an entry.
    EXPECT_EQ(Store().Entries().size(), 2u);
}

TEST_P(StoreContractTest, DeleteAllEmptiesTheStoreAndKeepsItUsable) {
    Store().SetInt("a", 1);
    Store().SetString("b", "two");
    Store().DeleteAll();
    EXPECT_TRUE(Store().Entries().empty());
    // Written after the wipe and before reopening, so the kept data must reflect both steps in
    // their order.
    Store().SetInt("after", 3);
    Reopen();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_EQ(Store().GetInt("after", 0), 3);
    EXPECT_EQ(Store().Entries().size(), 1u);
}

TEST_P(StoreContractTest, KeepsItsOwnCopyOfKeysAndValues) {
    std::string key = "buffer";
    std::string value = "original";
    Store().SetString(key, value);
    // Changing the caller's strings after the write would show through if the store held only a
    // pointer or view to them.
    key.assign("scribbled");
    value.assign("scribbled over");
    EXPECT_EQ(Store().GetString("buffer", ""), "original");
    EXPECT_FALSE(Store().HasKey("scribbled"));
}

TEST_P(StoreContractTest, EntriesAreSortedByBytes) {
    // Unsigned byte order: "é" (0xc3 0xa9) sorts after every ASCII key, a prefix before its
    // extensions, and an embedded NUL right after the prefix.
    for (const std::string& key : {"b"s, "a\0b"s, "a"s, ""s, "\xc3\xa9"s, "Z"s, "\x7f"s, "ab"s}) {
        // Each value is the length of its key, so the entry for "a\0b" must hold 3, which is
        // checked at the end.
        Store().SetInt(key, static_cast<std::int32_t>(key.size()));
    }
    // Rewriting "a" last and with another type must leave it in its sorted place, index 2, and not
    // move it to the end or group it by type.
    Store().SetString("a", "now a string");
    Reopen();
    const std::vector<std::string> expected = {""s, "Z"s, "a"s, "a\0b"s, "ab"s,
                                               "b"s, "\x7f"s, "\xc3\xa9"s};
    std::vector<StoreEntry> entries = Store().Entries();
    std::vector<std::string> keys;
    for (const StoreEntry& entry : entries) {
        keys.push_back(entry.key);
    }
    EXPECT_EQ(keys, expected);
    ASSERT_EQ(entries.size(), expected.size());
    EXPECT_TRUE(Same(entries[2].value, StoredValue("now a string"s)));
    EXPECT_TRUE(Same(entries[3].value, StoredValue(3)));
}

struct RewriteCase {
    std::string name;
    StoredValue stored;
    StoredValue written;
    // True when the second write differs from the stored value in type or in bits, so that it must
    // be counted as a write.
    bool writes;
};

TEST_P(StoreContractTest, WritingTheStoredValueAgainWritesNothing) {
    const RewriteCase cases[] = {
        {"the same int", 7, 7, false},
        {"the same float", 0.75f, 0.75f, false},
        {"the same NaN", FromBits(0x7fc12345), FromBits(0x7fc12345), false},
        {"the same string", "Ada"s, "Ada"s, false},
        {"another int", 7, 8, true},
        {"an int where the same number is a float", 7.0f, 7, true},
        {"a float where the same number is an int", 7, 7.0f, true},
        {"a string of the same digits", 7, "7"s, true},
        {"minus zero over zero", 0.0f, -0.0f, true},
        {"another NaN", FromBits(0x7fc00000), FromBits(0x7fc12345), true},
        {"a longer string", "Ada"s, "Ada "s, true},
    };
    for (const RewriteCase& item : cases) {
        SCOPED_TRACE(item.name);
        Store().DeleteAll();
        Write(Store(), "slot", item.stored);
        // Taken after the wipe and the first write, so the difference below counts the second
        // write alone.
        const std::uint64_t before = Store().Writes();
        Write(Store(), "slot", item.written);
        EXPECT_EQ(Store().Writes() - before, item.writes ? 1u : 0u);
        // A skipped write must still leave the value in the kept data, and a counted one must have
        // replaced it.
        Reopen();
        EXPECT_TRUE(Same(ReadAs(Store(), "slot", item.written), item.written));
    }
}

TEST_P(StoreContractTest, ABatchIsReadableAtOnceAndKeptWhenTheOutermostBatchCommits) {
    Store().SetInt("before", 1);
    Store().BeginBatch();
    Store().SetInt("money", 10);
    Store().BeginBatch();
    Store().SetString("name", "Ada");
    Store().DeleteKey("before");
    // Two batches were begun, so this closes only the inner one and the store must still report a
    // batch. The second commit ends it.
    Store().CommitBatch();
    EXPECT_TRUE(Store().InBatch());
    Store().SetFloat("energy", 0.5f);
    EXPECT_EQ(Store().GetInt("money", 0), 10);
    EXPECT_EQ(Store().GetString("name", ""), "Ada");
    EXPECT_FALSE(Store().HasKey("before"));
    // These are money, name and energy; the delete made in the inner batch already hides "before".
    EXPECT_EQ(Store().Entries().size(), 3u);
    Store().CommitBatch();
    EXPECT_FALSE(Store().InBatch());
    Reopen();
    EXPECT_EQ(Store().GetInt("money", 0), 10);
    EXPECT_EQ(Store().GetString("name", ""), "Ada");
    EXPECT_EQ(Store().GetFloat("energy", 0.0f), 0.5f);
    EXPECT_FALSE(Store().HasKey("before"));
}

TEST_P(StoreContractTest, ADeleteAllInsideABatchKeepsOnlyWhatCameAfterIt) {
    Store().SetInt("old", 1);
    Store().BeginBatch();
    Store().SetInt("gone with the rest", 2);
    // Drops both the entry from before the batch and the one written within it, so the batch has
    // to keep the order of its steps: applying the wipe last would lose "new life" as well.
    Store().DeleteAll();
    Store().SetInt("new life", 3);
    Store().CommitBatch();
    Reopen();
    ASSERT_EQ(Store().Entries().size(), 1u);
    EXPECT_EQ(Store().Entries()[0].key, "new life");
}

TEST_P(StoreContractTest, ClosingWithABatchOpenKeepsItsWrites) {
    Store().BeginBatch();
    Store().SetInt("money", 42);
    // There is no CommitBatch before this, so closing the store must keep the pending write and
    // not roll it back.
    Reopen();
    EXPECT_EQ(Store().GetInt("money", 0), 42);
}

}  // namespace
}  // namespace lifelong
