// Number formatting in a culture: the group and decimal separators of a culture tag
// such as "en-US", "tr-TR", "pt-BR", "ru-RU", "pl-PL" or "es-ES".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lifelong {

class NumberCulture {
public:
    // Unknown tags fall back to the invariant culture ("," groups, "." decimals).
    // A tag is matched on its language part too, so "pt-PT" and "pt" find Portuguese.
    // The invariant culture's Tag() is empty.
    static NumberCulture FromTag(std::string_view tag);

    const std::string& Tag() const { return tag_; }
    const std::string& GroupSeparator() const { return groupSeparator_; }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    const std::string& NaNSymbol() const { return nanSymbol_; }
    const std::string& NegativeSign() const { return negativeSign_; }
    const std::string& InfinitySymbol() const { return infinitySymbol_; }

    // Digits of a whole number (already rounded), grouped by threes: 1234567 -> "1,234,567".
    // A leading "-" is kept, as the culture's negative sign.
    std::string GroupDigits(std::string_view digits) const;

    // GroupDigits written into a caller's buffer, for texts shown every frame; stops at
    // `capacity` bytes and returns how many it wrote.
    std::size_t WriteGroupedDigits(std::string_view digits, char* out, std::size_t capacity) const;

private:
    std::string tag_ = "en-US";
    std::string groupSeparator_ = ",";
    std::string decimalSeparator_ = ".";
    std::string nanSymbol_ = "NaN";
    std::string negativeSign_ = "-";
    std::string infinitySymbol_ = "\xE2\x88\x9E";  // U+221E, spelled in UTF-8 bytes
};

}  // namespace lifelong
