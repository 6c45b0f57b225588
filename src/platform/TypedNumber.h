// A whole number typed by the player (a trade's amount, a stake): digits with an optional sign
// and surrounding spaces, nothing else, so "1,000", "1.5" and "<b>1</b>" are not numbers.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace lifelong {

// The number when the whole text is one and lies in [min, max].
std::optional<std::int64_t> ParseTypedWhole(std::string_view text, std::int64_t min, std::int64_t max);

template <class Int>
std::optional<Int> ParseTyped(std::string_view text) {
    const auto value = ParseTypedWhole(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
    if (!value) return std::nullopt;
    return static_cast<Int>(*value);
}

}  // namespace lifelong
