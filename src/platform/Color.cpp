// Hex colour parsing and printing.
#include "platform/Color.h"

#include <cstdio>

namespace lifelong {

namespace {

// Converts between hex text and four colour bytes. Parse checks the length and the leading #
// before it reads digit pairs through HexDigit, whose -1 for a non-digit makes the whole parse
// fail.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    // Alpha starts opaque because the short form has no fourth pair: "#FF8000" fills three parts
    // and gives 255, 128, 0, 255.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int high = HexDigit(hex[1 + i * 2]);
        const int low = HexDigit(hex[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::ToHex() const {
    // Nine characters and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", r, g, b, a);
    return text;
}

}  // namespace lifelong
