// The tagged text of each saved value ("i:5", "f:3000", "s:Ada"), read and written bit for bit.
#include "platform/web/TaggedValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace lifelong {
namespace {

using namespace std::string_literals;

constexpr float kInf = std::numeric_limits<float>::infinity();
// The NaN that plain "f:nan" stands for; a NaN with other bits needs them spelled out, as in
// "f:nan:ffc00001".
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Used in failure messages only. A variant holds one type, so one branch prints.
std::string Describe(const std::optional<StoredValue>& value) {
    if (!value) return "nothing";
    std::ostringstream out;
    if (const auto* i = std::get_if<std::int32_t>(&*value)) out << "int " << *i;
    if (const auto* f = std::get_if<float>(&*value)) {
        // The bits tell apart values that print alike: two different NaNs may both show as "nan".
        out << "float " << *f << " (bits 0x" << std::hex << std::bit_cast<std::uint32_t>(*f) << ")";
    }
    if (const auto* s = std::get_if<std::string>(&*value)) out << "string \"" << *s << "\"";
    return out.str();
}

// Floats by bit pattern: -0 is not 0, and a NaN matches only the same NaN.
bool Same(const std::optional<StoredValue>& a, const std::optional<StoredValue>& b) {
    // Two missing values match; a missing one never matches a present one.
    if (!a || !b) return !a && !b;
    // Must come before the float branch, where std::get would throw if b held another type. It
    // also keeps int 0 apart from float 0.
    if (a->index() != b->index()) return false;
    if (const auto* f = std::get_if<float>(&*a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(*b));
    }
    return *a == *b;
}

// A value of nullopt means that Decode must refuse the text.
struct DecodeCase {
    std::string text;
    std::optional<StoredValue> value;
};

TEST(TaggedValueTest, DecodeReadsTaggedValuesAndRejectsEverythingElse) {
    // Reading is wider than writing for floats: "f:3e+03" and "f:3000" both give 3000, though
    // Encode writes the second. Ints are strict: no plus sign, space, hex or fraction, and
    // 2147483648, one past the largest int, is missing rather than wrapped or clamped. Only the
    // first colon is the tag's, so "s:i:5" is the string "i:5". Of the NaN texts, "3f800000" has
    // eight good digits but they are the bits of 1.0, so it is refused.
    const DecodeCase cases[] = {
        {"i:5", StoredValue(5)},
        {"i:0", StoredValue(0)},
        {"i:-2147483648", StoredValue(std::numeric_limits<std::int32_t>::min())},
        {"i:2147483647", StoredValue(std::numeric_limits<std::int32_t>::max())},
        {"f:3000", StoredValue(3000.0f)},
        {"f:3e+03", StoredValue(3000.0f)},
        {"f:0.1", StoredValue(0.1f)},
        {"f:-0", StoredValue(-0.0f)},
        {"f:1e-45", StoredValue(std::numeric_limits<float>::denorm_min())},
        {"f:3.4028235e+38", StoredValue(std::numeric_limits<float>::max())},
        {"f:nan", StoredValue(kNaN)},
        {"f:inf", StoredValue(kInf)},
        {"f:-inf", StoredValue(-kInf)},
        {"f:nan:ffc00001", StoredValue(std::bit_cast<float>(0xffc00001u))},
        {"s:", StoredValue(""s)},
        {"s:a:b", StoredValue("a:b"s)},
        {"s:i:5", StoredValue("i:5"s)},
        {"s:two\nlines 🎲", StoredValue("two\nlines 🎲"s)},
        {"s:nul\0inside"s, StoredValue("nul\0inside"s)},
        // Not a value this store writes: read as missing.
        {"x:1", std::nullopt},
        {"I:5", std::nullopt},
        {"i:", std::nullopt},
        {"i:5x", std::nullopt},
        {"i: 5", std::nullopt},
        {"i:+5", std::nullopt},
        {"i:0x10", std::nullopt},
        {"i:1.5", std::nullopt},
        {"i:2147483648", std::nullopt},
        {"i:-2147483649", std::nullopt},
        {"f:", std::nullopt},
        {"f:1.5x", std::nullopt},
        {"f:abc", std::nullopt},
        // A NaN's bits are eight hex digits of a NaN.
        {"f:nan:", std::nullopt},
        {"f:nan:7fc1234", std::nullopt},
        {"f:nan:7fc123456", std::nullopt},
        {"f:nan:3f800000", std::nullopt},
        {"f:nan:-7fc00000", std::nullopt},
        {"", std::nullopt},
        {"i", std::nullopt},
        {"s", std::nullopt},
        {"is5", std::nullopt},
        {":5", std::nullopt},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const std::optional<StoredValue> decoded = TaggedValue::Decode(c.text);
        // Same rather than ==, because a NaN is unequal even to itself and -0 equals 0.
        EXPECT_TRUE(Same(decoded, c.value)) << "decoded " << Describe(decoded) << ", expected " << Describe(c.value);
    }
}

// Checks one direction with the exact text, which a round trip alone would leave open.
struct EncodeCase {
    StoredValue value;
    std::string text;
};

TEST(TaggedValueTest, EncodeTagsEachTypeAndWritesNumbersShort) {
    // Floats are written with as few digits as give the same float back: 0.1f becomes "f:0.1", not
    // the longer decimal of its exact value. The minus of -0 must be written, or it would return
    // as 0.
    const EncodeCase cases[] = {
        {StoredValue(5), "i:5"},
        {StoredValue(std::numeric_limits<std::int32_t>::min()), "i:-2147483648"},
        {StoredValue(3000.0f), "f:3000"},
        {StoredValue(0.1f), "f:0.1"},
        {StoredValue(-0.0f), "f:-0"},
        {StoredValue(kNaN), "f:nan"},
        {StoredValue(-kInf), "f:-inf"},
        {StoredValue(""s), "s:"},
        {StoredValue("a:b"s), "s:a:b"},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TaggedValue::Encode(c.value), c.text);
    }
}

TEST(TaggedValueTest, EveryValueComesBackFromItsText) {
    // The edges of each type. 16777217 has no float of its own and is already 16777216 when
    // stored. Bits 1 and 0x007fffff are the smallest and largest denormals, and 0x7f800001 is a
    // signalling NaN, whose quiet bit must stay clear on the way through. The strings "i:5" and
    // "f:nan" look like tagged values and must come back as strings, and the last one is not
    // UTF-8, so strings have to travel as bytes.
    const StoredValue values[] = {
        StoredValue(0),
        StoredValue(-1),
        StoredValue(std::numeric_limits<std::int32_t>::min()),
        StoredValue(std::numeric_limits<std::int32_t>::max()),
        StoredValue(0.0f),
        StoredValue(-0.0f),
        StoredValue(0.1f),
        StoredValue(1234.99f),
        StoredValue(3000.0f),
        StoredValue(-2.5e-7f),
        StoredValue(16777217.0f),
        StoredValue(std::bit_cast<float>(std::uint32_t{1})),
        StoredValue(std::bit_cast<float>(std::uint32_t{0x007fffff})),
        StoredValue(std::numeric_limits<float>::max()),
        StoredValue(std::numeric_limits<float>::lowest()),
        StoredValue(kInf),
        StoredValue(-kInf),
        StoredValue(kNaN),
        StoredValue(std::bit_cast<float>(0x7fc12345u)),
        StoredValue(std::bit_cast<float>(0xffc00001u)),
        StoredValue(std::bit_cast<float>(0x7f800001u)),
        StoredValue(""s),
        StoredValue("Ada"s),
        StoredValue("i:5"s),
        StoredValue("f:nan"s),
        StoredValue("quotes \" and \\ and\nnewlines"s),
        StoredValue("nul\0inside\0"s),
        StoredValue("ключ 🎲"s),
        StoredValue("\xff\xfe not text"s),
    };
    for (const StoredValue& value : values) {
        SCOPED_TRACE(Describe(value));
        const std::string text = TaggedValue::Encode(value);
        const std::optional<StoredValue> back = TaggedValue::Decode(text);
        // Both the text and the value read back are shown, so a failure tells whether Encode or
        // Decode went wrong.
        EXPECT_TRUE(Same(back, value)) << "\"" << text << "\" came back as " << Describe(back);
    }
}

}  // namespace
}  // namespace lifelong
