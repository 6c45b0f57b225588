// "bytes=FIRST-LAST", "bytes=FIRST-" and the suffix "bytes=-COUNT", as HTTP defines them.
#include "server/ByteRange.h"

#include <cctype>
#include <limits>

namespace lifelong {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The unit matches in either case, so "Bytes=0-9" is read too. The cast matters because tolower is
// undefined for a negative char.
bool StartsWithUnit(std::string_view header) {
    constexpr std::string_view kUnit = "bytes=";
    if (header.size() < kUnit.size()) return false;
    for (std::size_t i = 0; i < kUnit.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != kUnit[i]) return false;
    }
    return true;
}

}  // namespace

// The syntax is settled before the file's length is looked at, so "bytes=9-5" gives the whole file
// even when the file is empty.
ByteRange ByteRange::Of(std::string_view rangeHeader, std::uint64_t fileLength) {
    rangeHeader = Trimmed(rangeHeader);
    if (!StartsWithUnit(rangeHeader)) return Whole();
    std::string_view spec = Trimmed(rangeHeader.substr(6));
    // Empty list elements are allowed and mean nothing; two real ones are a multipart ask.
    while (spec.starts_with(',')) spec = Trimmed(spec.substr(1));
    while (spec.ends_with(',')) spec = Trimmed(spec.substr(0, spec.size() - 1));
    if (spec.empty() || spec.find(',') != std::string_view::npos) return Whole();
    const std::size_t dash = spec.find('-');
    if (dash == std::string_view::npos) return Whole();
    const std::string_view from = Trimmed(spec.substr(0, dash));
    const std::string_view to = Trimmed(spec.substr(dash + 1));
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    // A suffix counts from the end: of a 2000-byte file "-500" gives 1500 to 1999, and "-5000"
    // gives 0 to 1999. An empty file must leave first, or fileLength - 1 would wrap.
    if (from.empty()) {
        if (!ReadNumber(to, last)) return Whole();
        if (last == 0 || fileLength == 0) return Unsatisfiable();
        return {Kind::Part, last >= fileLength ? 0 : fileLength - last, fileLength - 1};
    }
    if (!ReadNumber(from, first)) return Whole();
    if (to.empty()) {
        // An open end is held at the largest value and cut to the file's last byte below.
        last = std::numeric_limits<std::uint64_t>::max();
    } else if (!ReadNumber(to, last) || last < first) {
        return Whole();
    }
    // This also catches the empty file, so the subtraction below cannot wrap.
    if (first >= fileLength) return Unsatisfiable();
    return {Kind::Part, first, last >= fileLength ? fileLength - 1 : last};
}

bool ByteRange::ReadNumber(std::string_view digits, std::uint64_t& value) {
    if (digits.empty()) return false;
    value = 0;
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The division asks whether the next step would overflow before taking it. Once held at
        // kMost, the value stays there for the digits that follow.
        value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
    }
    return true;
}

}  // namespace lifelong
