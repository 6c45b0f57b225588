// Money and gem texts across the game's cultures, with the float rounding edges.
#include "core/MoneyText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace lifelong {
namespace {

const std::string kNoBreakSpace = "\xC2\xA0";
const std::string kNarrowNoBreakSpace = "\xE2\x80\xAF";
const std::string kInfinity = "\xE2\x88\x9E";
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMaxFloat = std::numeric_limits<float>::max();
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

// Nine significant digits name every float exactly, unlike std::to_string.
std::string Describe(const char* tag, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %.9g", tag, static_cast<double>(value));
    return text;
}

struct MoneyCase {
    const char* tag;
    float value;
    std::string expected;  // without the "<sprite=1> " prefix
};

TEST(MoneyTextTest, FormatsAmountsInEachCulture) {
    const MoneyCase cases[] = {
        // Zero, whole amounts and rounding half away from zero.
        {"en-US", 0.0f, "0"},
        {"en-US", -0.0f, "0"},
        {"en-US", 3000.0f, "3,000"},
        {"en-US", 1234.5f, "1,235"},
        {"en-US", 12.5f, "13"},
        {"en-US", -12.5f, "-13"},
        {"en-US", 0.5f, "1"},
        {"en-US", -0.5f, "-1"},
        {"en-US", 0.3f, "0"},
        {"en-US", -0.3f, "0"},
        {"en-US", kSmallestFloat, "0"},
        {"en-US", -kSmallestFloat, "0"},
        {"en-US", 999999.0f, "999,999"},
        // The million test is on the unrounded value, so these stay whole amounts.
        {"en-US", 999999.5f, "1,000,000"},
        {"en-US", 999999.94f, "1,000,000"},
        // The cut to 7 digits comes first: 0.49999997f is 0.4999999702, which becomes
        // 0.5000000 and then 1; one float lower stays at 0.4999999.
        {"en-US", 0.49999997f, "1"},
        {"en-US", 0.49999994f, "0"},
        // Millions.
        {"en-US", 1000000.0f, "1.00M"},
        {"en-US", 1234567.0f, "1.23M"},
        {"en-US", 1234567.5f, "1.23M"},
        {"en-US", 2500000.0f, "2.50M"},
        {"en-US", 1234999.875f, "1.24M"},  // 1234999.875 -> 1235000 -> 1.235
        {"en-US", 123456789.0f, "123.46M"},  // the float is 123456792 -> 123456800
        {"en-US", 16777217.0f, "16.78M"},   // not a float: 16777216
        {"en-US", 999999936.0f, "1000.00M"},  // the largest float below a billion
        // Billions and beyond.
        {"en-US", 999999999.0f, "1.00B"},  // the float is exactly 1e9
        {"en-US", 1500000000.0f, "1.50B"},
        {"en-US", 4294967296.0f, "4.29B"},
        {"en-US", 18446744073709551616.0f, "18446740000.00B"},
        {"en-US", kMaxFloat, "340282300000000000000000000000.00B"},
        // Debts never switch to M or B.
        {"en-US", -2000000.0f, "-2,000,000"},
        {"en-US", -1234567.5f, "-1,234,568"},
        {"en-US", -kMaxFloat, "-340,282,300,000,000,000,000,000,000,000,000,000,000"},
        // Values that are not amounts.
        {"en-US", kNaN, "NaN"},
        {"en-US", -kNaN, "NaN"},
        {"en-US", kInf, kInfinity},
        {"en-US", -kInf, "-" + kInfinity},
        // The other cultures.
        {"tr-TR", 1234.5f, "1.235"},
        {"tr-TR", 2500000.0f, "2,50M"},
        {"tr-TR", 1500000000.0f, "1,50B"},
        {"tr-TR", -2000000.0f, "-2.000.000"},
        {"pt-BR", 1234.5f, "1.235"},
        {"pt-BR", 1234567.0f, "1,23M"},
        {"pt-BR", 999999.5f, "1.000.000"},
        {"ru-RU", 1234.5f, "1" + kNoBreakSpace + "235"},
        {"ru-RU", 2500000.0f, "2,50M"},
        {"ru-RU", -2000000.0f, "-2" + kNoBreakSpace + "000" + kNoBreakSpace + "000"},
        {"ru-RU", kNaN, "NaN"},
        {"pl-PL", 3000.0f, "3" + kNoBreakSpace + "000"},
        {"pl-PL", 1000000.0f, "1,00M"},
        {"pl-PL", -kInf, "-" + kInfinity},
        {"es-ES", 1234.5f, "1.235"},
        {"es-ES", 1500000000.0f, "1,50B"},
        {"es-ES", 0.0f, "0"},
        {"es-MX", 1234.5f, "1,235"},
        {"es-MX", 2500000.0f, "2.50M"},
        {"es-US", 1000000.0f, "1.00M"},
        {"es-419", 1500000000.0f, "1.50B"},
        {"es-419", -2000000.0f, "-2,000,000"},
        {"es-AR", 1234.5f, "1.235"},
        {"pt-AO", 1234.5f, "1" + kNoBreakSpace + "235"},
        {"pt-MZ", 1234567.0f, "1,23M"},
        {"fr-FR", 1234.5f, "1" + kNarrowNoBreakSpace + "235"},
        {"xx-XX", 1234.5f, "1,235"},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(Describe(c.tag, c.value));
        EXPECT_EQ(MoneyText(c.value, NumberCulture::FromTag(c.tag)), "<sprite=1> " + c.expected);
    }
}

struct GemCase {
    const char* tag;
    std::int64_t value;
    std::string expected;  // without the "<sprite=14> " prefix
};

TEST(MoneyTextTest, FormatsGems) {
    const GemCase cases[] = {
        {"en-US", 0, "0"},
        {"en-US", 7, "7"},
        {"en-US", 999, "999"},
        {"en-US", 12345, "12,345"},
        {"en-US", -1234, "-1,234"},
        {"en-US", std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {"en-US", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"tr-TR", 1234567, "1.234.567"},
        {"es-MX", 12345, "12,345"},
        {"ru-RU", 1234, "1" + kNoBreakSpace + "234"},
    };
    for (const GemCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.value));
        EXPECT_EQ(GemText(c.value, NumberCulture::FromTag(c.tag)), "<sprite=14> " + c.expected);
    }
}

}  // namespace
}  // namespace lifelong
