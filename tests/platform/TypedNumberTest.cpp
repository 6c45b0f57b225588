// What the player may type as a whole number, and what never counts as one.
#include "platform/TypedNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace lifelong {
namespace {

// A table of typed texts is read by ParseTyped at two widths, and each result is compared with the
// value expected at that width. An empty optional stands for a refused text, which keeps a refusal
// apart from a typed 0.
struct TypedCase {
    std::string text;
    std::optional<std::int64_t> asShort;  // read into 16 bits
    std::optional<std::int64_t> asInt;    // read into 32 bits
};

TEST(TypedNumberTest, ReadsOnlyWholeNumbersInRange) {
    // Rows sit on both sides of each limit: 32767 fits 16 bits and 32768 does not, though it still
    // fits 32 bits, so a row can expect a number in one column and a refusal in the other.
    const TypedCase cases[] = {
        {"3", 3, 3},
        {"  42 ", 42, 42},
        {"+7", 7, 7},
        {"-5", -5, -5},
        {"0", 0, 0},
        {"007", 7, 7},
        {"32767", 32767, 32767},
        {"32768", std::nullopt, 32768},
        {"-32768", -32768, -32768},
        {"-32769", std::nullopt, -32769},
        {"2147483647", std::nullopt, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"1.000", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"1 000", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"<b>1</b>", std::nullopt, std::nullopt},
        {"١٢", std::nullopt, std::nullopt},  // digits of another script
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE("typed \"" + c.text + "\"");
        const std::optional<std::int16_t> asShort = ParseTyped<std::int16_t>(c.text);
        const std::optional<std::int32_t> asInt = ParseTyped<std::int32_t>(c.text);
        // Both sides are compared as 64-bit optionals, so a value that wrapped cannot match: 32768
        // squeezed into 16 bits would show as -32768 where nothing is expected.
        EXPECT_EQ(asShort ? std::optional<std::int64_t>(*asShort) : std::nullopt, c.asShort);
        EXPECT_EQ(asInt ? std::optional<std::int64_t>(*asInt) : std::nullopt, c.asInt);
    }
}

}  // namespace
}  // namespace lifelong
