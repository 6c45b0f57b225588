// An RGBA colour of the screen, written in content as "#RRGGBB" or "#RRGGBBAA".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static std::optional<Color> Parse(std::string_view hex);
    std::string ToHex() const;  // always "#RRGGBBAA"

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace lifelong
