// The shortest number text of the web build (saved floats, slider values in the turn JSON):
// known values, and a sweep of bit patterns that must read back exactly with as few digits
// as the standard library's own shortest form.
#include "platform/ShortestNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace lifelong {
namespace {

template <class T>
struct TextCase {
    T value;
    const char* text;
};

template <class T>
T ReadBack(const std::string& text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

template <class T>
auto Bits(T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::bit_cast<std::uint32_t>(value);
    } else {
        return std::bit_cast<std::uint64_t>(value);
    }
}

template <class T>
void ExpectTexts(const TextCase<T>* begin, const TextCase<T>* end) {
    for (const TextCase<T>* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->text);
        const std::string text = ShortestText(c->value);
        EXPECT_EQ(text, c->text);
        const T back = ReadBack<T>(text);
        if (std::isnan(c->value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(Bits(back), Bits(c->value)) << "read back as " << back;
        }
    }
}

TEST(ShortestNumberTest, FloatsGiveTheirShortestTextAndReadBack) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const TextCase<float> cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {3000.0f, "3000"},
        {16777216.0f, "16777216"},
        {1e30f, "1e+30"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(ShortestNumberTest, DoublesGiveTheirShortestTextAndReadBack) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const TextCase<double> cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {3000.0, "3000"},
        {85.0, "85"},
        // A float's value widened to a double is not the float's short text.
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {static_cast<double>(1e-45f), "1.401298464324817e-45"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

template <class T>
std::string Reference(T value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Every exponent is reached by random bit patterns; each text must read back exactly and be no
// longer than the standard library's shortest. At an exact power of two the gap below is half
// the gap above, and the correctly rounded digits can need one more than the shortest.
template <class T, class Bits, class Engine>
void SweepBitPatterns(Engine& engine, int count) {
    constexpr int mantissaBits = std::numeric_limits<T>::digits - 1;
    const Bits mantissaMask = (Bits{1} << mantissaBits) - 1;
    int failures = 0;
    for (int i = 0; i < count && failures < 10; ++i) {
        const Bits bits = static_cast<Bits>(engine());
        const T value = std::bit_cast<T>(bits);
        if (!std::isfinite(value)) continue;
        const std::string text = ShortestText(value);
        const T back = ReadBack<T>(text);
        const std::string shortest = Reference(value);
        const std::size_t allowed = shortest.size() + ((bits & mantissaMask) == 0 ? 1 : 0);
        if (std::bit_cast<Bits>(back) != bits || text.size() > allowed) {
            ++failures;
            ADD_FAILURE() << "bits 0x" << std::hex << bits << std::dec << ": \"" << text << "\" reads back as " << back
                          << "; the shortest is \"" << shortest << "\"";
        }
    }
}

TEST(ShortestNumberTest, RandomFloatsReadBackExactlyAndShort) {
    std::mt19937 engine(20261223);
    SweepBitPatterns<float, std::uint32_t>(engine, 100000);
}

TEST(ShortestNumberTest, RandomDoublesReadBackExactlyAndShort) {
    std::mt19937_64 engine(20261223);
    SweepBitPatterns<double, std::uint64_t>(engine, 50000);
}

TEST(ShortestNumberTest, TextIsNeverLongerThanTheStandardLibrarysShortest) {
    // Whole numbers such as slider maxima and prices are written as they are, not as 3e+03.
    const float values[] = {1, 9, 10, 85, 100, 255, 1000, 3000, 65535, 1e6f, 0.5f, 0.25f, 0.001f, 1e-4f, 123456789.0f};
    for (float value : values) {
        SCOPED_TRACE(value);
        const std::string text = ShortestText(value);
        EXPECT_LE(text.size(), Reference(value).size()) << text << " against " << Reference(value);
        EXPECT_EQ(ReadBack<float>(text), value);
    }
}

}  // namespace
}  // namespace lifelong
