// Cache rules and validators of lifelong-serve; pure functions, nothing here throws.
#include "server/FileCaching.h"

#include <cstdint>

namespace lifelong {

namespace {

// Decides how long a browser may keep a file and whether the copy it holds is still current.
// CacheControlFor goes by the name alone, through IsNamedByContent, while StrongTag goes by the
// bytes, joining their hash and length in a quoted tag. CodedTag derives the tag of a compressed
// form from the plain one, and Matches looks for a tag in the list a browser sends back.
constexpr std::size_t kFewestHashDigits = 8;
constexpr std::size_t kMostHashDigits = 64;

// FNV-1a: quick, and enough to tell one build of a file from the next.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right and keeps leading zeros, so 255 gives fourteen zeros and "ff".
    for (std::size_t i = text.size(); i-- > 0; value >>= 4) text[i] = kDigits[value & 0xf];
    return text;
}

}  // namespace

bool FileCaching::IsNamedByContent(std::string_view fileName) {
    const std::size_t lastDot = fileName.rfind('.');
    // A dot at index 0 is refused here, which also keeps `lastDot - 1` from wrapping around.
    if (lastDot == std::string_view::npos || lastDot == 0) return false;
    const std::size_t hashDot = fileName.rfind('.', lastDot - 1);
    if (hashDot == std::string_view::npos || hashDot == 0) return false;
    // In "lifelong.0123abcd4567.wasm" the dots are at 8 and 21, so the hash is the 12 characters
    // from index 9.
    const std::string_view hash = fileName.substr(hashDot + 1, lastDot - hashDot - 1);
    return hash.size() >= kFewestHashDigits && hash.size() <= kMostHashDigits && IsLowerHex(hash) &&
           lastDot + 1 < fileName.size();
}

std::string_view FileCaching::CacheControlFor(std::string_view fileName) {
    return IsNamedByContent(fileName) ? kKeepForever : kAskEachTime;
}

std::string FileCaching::StrongTag(std::string_view file, std::string_view contentCoding) {
    return CodedTag("\"" + Hex(Fnv1a(file)) + "-" + std::to_string(file.size()) + "\"", contentCoding);
}

std::string FileCaching::CodedTag(std::string_view plainTag, std::string_view contentCoding) {
    if (contentCoding.empty() || plainTag.size() < 2) return std::string(plainTag);
    // The coding goes inside the closing quote: "x-5" with gzip becomes "x-5-gzip". Tags handed to
    // Matches must be built this same way.
    return std::string(plainTag.substr(0, plainTag.size() - 1)) + "-" + std::string(contentCoding) + "\"";
}

bool FileCaching::Matches(std::string_view ifNoneMatch, std::string_view tag) {
    // If-None-Match compares weakly: W/"x" names the same file as "x".
    while (!ifNoneMatch.empty()) {
        const std::size_t comma = ifNoneMatch.find(',');
        // Without a comma, `comma` is npos and substr takes the rest of the list. For W/"a", "b"
        // the loop compares "a", then "b".
        std::string_view each = Trimmed(ifNoneMatch.substr(0, comma));
        if (each == "*") return true;
        if (each.starts_with("W/")) each.remove_prefix(2);
        // The empty check keeps a stray comma from matching an empty tag.
        if (!each.empty() && each == tag) return true;
        if (comma == std::string_view::npos) break;
        ifNoneMatch.remove_prefix(comma + 1);
    }
    return false;
}

bool FileCaching::IsLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string_view FileCaching::Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace lifelong
