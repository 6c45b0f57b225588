// The tagged text of a saved value, read back bit for bit.
#include "platform/web/TaggedValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/ShortestNumber.h"

namespace lifelong {

namespace {

// Maps a stored value to text under a one-letter type tag and back. Encode picks the tag from the
// type the variant holds; Decode picks the parser from the tag and wants a number's body read to
// its very end, or gives nothing. A NaN with unusual bits takes its own path, out through Bits and
// back through NaNFromBits, because plain number text would lose those bits.
constexpr std::string_view kNaNBits = "nan:";

// By bytes: the web build's library has no std::bit_cast.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::optional<StoredValue> NaNFromBits(std::string_view hex) {
    std::uint32_t bits = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    // Exactly eight digits, as Encode writes them; the size test refuses a shorter "7fc1".
    if (hex.size() != 8 || error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Bits of an ordinary number are refused: 3f800000 would be 1.0, which Encode never writes
    // this way.
    if (!std::isnan(value)) return std::nullopt;
    return StoredValue(value);
}

}  // namespace

std::optional<StoredValue> TaggedValue::Decode(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    if (text[0] == 's') return StoredValue(std::string(body));
    if (text[0] == 'i') {
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
        if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
        return StoredValue(value);
    }
    if (text[0] == 'f') {
        if (body.substr(0, kNaNBits.size()) == kNaNBits) return NaNFromBits(body.substr(kNaNBits.size()));
        // strtof reads "nan" and "inf" as well, so every float the game wrote comes back.
        const std::string copy(body);
        char* end = nullptr;
        const float value = std::strtof(copy.c_str(), &end);
        // For an empty body strtof stops where it began, which is also the end, so without the
        // empty test "f:" would read as 0.
        if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
        return StoredValue(value);
    }
    return std::nullopt;
}

std::string TaggedValue::Encode(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        // Compared by bits, since a NaN is not equal even to itself.
        if (std::isnan(*f) && Bits(*f) != Bits(std::numeric_limits<float>::quiet_NaN())) {
            char hex[9];
            std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Bits(*f)));
            return "f:" + std::string(kNaNBits) + hex;
        }
        return "f:" + ShortestText(*f);
    }
    return "s:" + std::get<std::string>(value);
}

}  // namespace lifelong
