// Money and gem texts. Money is rounded on the exact decimal value of the float, so the
// same amount reads the same on every phone, whatever its printf or locale does.
#include "core/MoneyText.h"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace lifelong {

namespace {

constexpr std::string_view kMoneyPrefix = "<sprite=1> ";
constexpr std::string_view kGemPrefix = "<sprite=14> ";

// Floats carry a little over 7 decimal digits; anything past them is binary noise that
// would make 1234567.5 and its float neighbours read differently.
constexpr int kSignificantDigits = 7;
constexpr int kScaledDecimals = 2;
constexpr float kMillion = 1e6f;
constexpr float kBillion = 1e9f;

// Decimal digits of m * 5^149 for the smallest floats (about 112) and of the largest
// float (39) both fit; limbs hold nine decimal digits each.
constexpr int kMaxLimbs = 16;
constexpr int kMaxDigits = kMaxLimbs * 9;
constexpr std::uint32_t kLimbBase = 1000000000;

// A non-negative integer in base 10^9, least significant limb first.
struct BigNumber {
    std::uint32_t limbs[kMaxLimbs];
    int size;

    explicit BigNumber(std::uint32_t value) : limbs{}, size(0) {
        while (value != 0) {
            limbs[size++] = value % kLimbBase;
            value /= kLimbBase;
        }
    }

    // factor stays below 2^30, so limb * factor + carry fits in 64 bits.
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t product = std::uint64_t{limbs[i]} * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(product % kLimbBase);
            carry = product / kLimbBase;
        }
        while (carry != 0 && size < kMaxLimbs) {
            limbs[size++] = static_cast<std::uint32_t>(carry % kLimbBase);
            carry /= kLimbBase;
        }
    }

    void MultiplyByPower(std::uint32_t base, std::uint32_t chunkFactor, int chunkExponent,
                         int exponent) {
        for (; exponent >= chunkExponent; exponent -= chunkExponent) MultiplyBy(chunkFactor);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= base;
        if (rest != 1) MultiplyBy(rest);
    }

    // Writes the decimal digits without leading zeros and returns how many.
    int WriteDigits(char* out) const {
        if (size == 0) return 0;
        char* end = std::to_chars(out, out + 9, limbs[size - 1]).ptr;
        for (int i = size - 2; i >= 0; --i) {
            std::uint32_t limb = limbs[i];
            for (int d = 8; d >= 0; --d) {
                end[d] = static_cast<char>('0' + limb % 10);
                limb /= 10;
            }
            end += 9;
        }
        return static_cast<int>(end - out);
    }
};

// The value 0.d1 d2 ... dcount * 10^pointPos with d1 != 0; digits past count are zeros,
// and no digits at all is zero.
struct DecimalDigits {
    char digits[kMaxDigits];
    int count = 0;
    int pointPos = 0;

    // Exact, for a finite non-negative float.
    static DecimalDigits OfFloat(float magnitude) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &magnitude, sizeof bits);  // std::bit_cast is missing from the web's library
        const std::uint32_t biasedExponent = (bits >> 23) & 0xFFu;
        const std::uint32_t fraction = bits & 0x7FFFFFu;
        std::uint32_t mantissa = biasedExponent == 0 ? fraction : (fraction | 0x800000u);
        int exponent = biasedExponent == 0 ? -149 : static_cast<int>(biasedExponent) - 150;

        DecimalDigits result;
        if (mantissa == 0) return result;
        // Fewer binary places mean fewer powers of five below.
        while ((mantissa & 1u) == 0 && exponent < 0) {
            mantissa >>= 1;
            ++exponent;
        }
        BigNumber number(mantissa);
        // m * 2^-k is m * 5^k with the point moved k places left.
        if (exponent >= 0) {
            number.MultiplyByPower(2, 1u << 29, 29, exponent);
        } else {
            number.MultiplyByPower(5, 244140625u, 12, -exponent);
        }
        result.count = number.WriteDigits(result.digits);
        result.pointPos = result.count + (exponent < 0 ? exponent : 0);
        return result;
    }

    // Keeps the first `keep` digits, rounding half away from zero.
    void RoundToDigits(int keep) {
        if (keep >= count) return;
        if (keep < 0) {
            count = 0;
            return;
        }
        const bool roundUp = digits[keep] >= '5';
        count = keep;
        if (!roundUp) return;
        int last = count - 1;
        while (last >= 0 && digits[last] == '9') --last;
        if (last < 0) {
            digits[0] = '1';
            count = 1;
            ++pointPos;
            return;
        }
        ++digits[last];
        count = last + 1;
    }

    void RoundToDecimals(int decimals) { RoundToDigits(pointPos + decimals); }

    // Divides by 10^places.
    void ShiftPointLeft(int places) { pointPos -= places; }

    bool IsZero() const { return count == 0; }

    char DigitAt(int position) const {
        return (position >= 0 && position < count) ? digits[position] : '0';
    }

    // The whole part, at least one digit; returns how many were written.
    int WriteWholePart(char* out) const {
        if (pointPos <= 0) {
            out[0] = '0';
            return 1;
        }
        for (int i = 0; i < pointPos; ++i) out[i] = DigitAt(i);
        return pointPos;
    }
};

// A text under construction in a fixed buffer, so a money text costs one allocation at
// most. The longest, a debt near the float's limit, takes under 100 bytes.
class TextBuilder {
public:
    void Append(std::string_view piece) {
        const std::size_t count = std::min(piece.size(), kCapacity - size_);
        if (count == 0) return;
        std::memcpy(data_ + size_, piece.data(), count);
        size_ += count;
    }

    void Append(char c) {
        if (size_ < kCapacity) data_[size_++] = c;
    }

    void AppendGrouped(std::string_view digits, const NumberCulture& culture) {
        size_ += culture.WriteGroupedDigits(digits, data_ + size_, kCapacity - size_);
    }

    std::string ToString() const { return std::string(data_, size_); }

private:
    static constexpr std::size_t kCapacity = 192;
    char data_[kCapacity];
    std::size_t size_ = 0;
};

// Below a million (and every debt): whole units, grouped.
void AppendWholeAmount(TextBuilder& text, float value, const NumberCulture& culture) {
    if (std::isinf(value)) {
        text.Append(culture.NegativeSign());
        text.Append(culture.InfinitySymbol());
        return;
    }
    DecimalDigits decimal = DecimalDigits::OfFloat(std::fabs(value));
    decimal.RoundToDigits(kSignificantDigits);
    decimal.RoundToDecimals(0);
    if (value < 0.0f && !decimal.IsZero()) text.Append(culture.NegativeSign());
    char whole[kMaxDigits];
    const int length = decimal.WriteWholePart(whole);
    text.AppendGrouped(std::string_view(whole, static_cast<std::size_t>(length)), culture);
}

// Millions and billions: two decimals and the unit letter, no grouping.
void AppendScaledAmount(TextBuilder& text, float value, int powerOfTen, char unit,
                        const NumberCulture& culture) {
    DecimalDigits decimal = DecimalDigits::OfFloat(value);
    decimal.RoundToDigits(kSignificantDigits);
    decimal.ShiftPointLeft(powerOfTen);
    decimal.RoundToDecimals(kScaledDecimals);
    char whole[kMaxDigits];
    const int length = decimal.WriteWholePart(whole);
    text.Append(std::string_view(whole, static_cast<std::size_t>(length)));
    text.Append(culture.DecimalSeparator());
    for (int i = 0; i < kScaledDecimals; ++i) text.Append(decimal.DigitAt(decimal.pointPos + i));
    text.Append(unit);
}

}  // namespace

std::string MoneyText(float value, const NumberCulture& culture) {
    TextBuilder text;
    text.Append(kMoneyPrefix);
    if (value == 0.0f) {
        text.Append('0');
    } else if (value < kMillion) {
        AppendWholeAmount(text, value, culture);
    } else if (value < kBillion) {
        AppendScaledAmount(text, value, 6, 'M', culture);
    } else if (std::isnan(value)) {
        text.Append(culture.NaNSymbol());
    } else if (std::isinf(value)) {
        text.Append(culture.InfinitySymbol());
    } else {
        AppendScaledAmount(text, value, 9, 'B', culture);
    }
    return text.ToString();
}

std::string GemText(std::int64_t value, const NumberCulture& culture) {
    // Negating in unsigned arithmetic keeps the most negative value from overflowing.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    TextBuilder text;
    text.Append(kGemPrefix);
    if (value < 0) text.Append(culture.NegativeSign());
    text.AppendGrouped(std::string_view(digits, static_cast<std::size_t>(end - digits)), culture);
    return text.ToString();
}

}  // namespace lifelong
