// The cultures the game knows how to show numbers in, and digit grouping.
#include "platform/NumberCulture.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace lifelong {

namespace {

// UTF-8 bytes, so the text does not depend on the compiler's source character set.
constexpr const char* kNoBreakSpace = "\xC2\xA0";            // U+00A0
constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";  // U+202F

struct CultureEntry {
    std::string_view tag;  // canonical spelling
    std::string_view language;
    bool mainForLanguage;  // the culture a bare or unknown-region tag of the language maps to
    const char* groupSeparator;
    const char* decimalSeparator;
};

// Regions listed after their language's main culture write numbers differently from it
// (CLDR); a region not listed writes them like the main culture.
constexpr auto kCultures = std::to_array<CultureEntry>({
    {"en-US", "en", true, ",", "."},
    {"en-ZA", "en", false, kNoBreakSpace, ","},
    {"tr-TR", "tr", true, ".", ","},
    {"pt-BR", "pt", true, ".", ","},
    {"pt-PT", "pt", false, kNoBreakSpace, ","},
    {"pt-AO", "pt", false, kNoBreakSpace, ","},
    {"pt-CH", "pt", false, kNoBreakSpace, ","},
    {"pt-CV", "pt", false, kNoBreakSpace, ","},
    {"pt-GQ", "pt", false, kNoBreakSpace, ","},
    {"pt-GW", "pt", false, kNoBreakSpace, ","},
    {"pt-LU", "pt", false, kNoBreakSpace, ","},
    {"pt-MO", "pt", false, kNoBreakSpace, ","},
    {"pt-MZ", "pt", false, kNoBreakSpace, ","},
    {"pt-ST", "pt", false, kNoBreakSpace, ","},
    {"pt-TL", "pt", false, kNoBreakSpace, ","},
    {"ru-RU", "ru", true, kNoBreakSpace, ","},
    {"pl-PL", "pl", true, kNoBreakSpace, ","},
    {"es-ES", "es", true, ".", ","},
    // Latin America as a whole, and the regions of it that write 1,234.5.
    {"es-419", "es", false, ",", "."},
    {"es-BR", "es", false, ",", "."},
    {"es-BZ", "es", false, ",", "."},
    {"es-CU", "es", false, ",", "."},
    {"es-DO", "es", false, ",", "."},
    {"es-GT", "es", false, ",", "."},
    {"es-HN", "es", false, ",", "."},
    {"es-MX", "es", false, ",", "."},
    {"es-NI", "es", false, ",", "."},
    {"es-PA", "es", false, ",", "."},
    {"es-PE", "es", false, ",", "."},
    {"es-PR", "es", false, ",", "."},
    {"es-SV", "es", false, ",", "."},
    {"es-US", "es", false, ",", "."},
    {"es-CR", "es", false, kNoBreakSpace, ","},
    {"de-DE", "de", true, ".", ","},
    {"fr-FR", "fr", true, kNarrowNoBreakSpace, ","},
});

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    }
    return true;
}

bool IsSubtagSeparator(char c) { return c == '-' || c == '_'; }

// Phones report tags such as "pt_PT.UTF-8" or " tr-TR": the encoding and modifier
// suffixes and surrounding blanks say nothing about the number format.
std::string_view CoreOfTag(std::string_view tag) {
    const std::size_t end = tag.find_first_of(".@");
    if (end != std::string_view::npos) tag = tag.substr(0, end);
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
    return tag;
}

std::string_view NextSubtag(std::string_view& rest) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSubtagSeparator(rest[end])) ++end;
    const std::string_view subtag = rest.substr(0, end);
    rest.remove_prefix(end < rest.size() ? end + 1 : end);
    return subtag;
}

// Copies as much of `piece` as fits and advances `size`.
void Put(std::string_view piece, char* out, std::size_t capacity, std::size_t& size) {
    const std::size_t count = piece.size() < capacity - size ? piece.size() : capacity - size;
    if (count == 0) return;  // an empty view may have no data to copy from
    std::memcpy(out + size, piece.data(), count);
    size += count;
}

const CultureEntry* FindCulture(std::string_view tag) {
    std::string_view rest = CoreOfTag(tag);
    const std::string_view language = NextSubtag(rest);
    const std::string_view region = NextSubtag(rest);
    const CultureEntry* languageMatch = nullptr;
    for (const CultureEntry& entry : kCultures) {
        if (!EqualsIgnoreCase(entry.language, language)) continue;
        if (EqualsIgnoreCase(entry.tag.substr(entry.language.size() + 1), region)) return &entry;
        if (entry.mainForLanguage) languageMatch = &entry;
    }
    return languageMatch;
}

}  // namespace

NumberCulture NumberCulture::FromTag(std::string_view tag) {
    NumberCulture culture;
    const CultureEntry* entry = FindCulture(tag);
    if (entry == nullptr) {
        culture.tag_.clear();
        culture.groupSeparator_ = ",";
        culture.decimalSeparator_ = ".";
        return culture;
    }
    culture.tag_ = entry->tag;
    culture.groupSeparator_ = entry->groupSeparator;
    culture.decimalSeparator_ = entry->decimalSeparator;
    return culture;
}

std::string NumberCulture::GroupDigits(std::string_view digits) const {
    const std::size_t separatorSize = groupSeparator_.size();
    std::string out(negativeSign_.size() + digits.size() + (digits.size() / 3) * separatorSize, '\0');
    out.resize(WriteGroupedDigits(digits, out.data(), out.size()));
    return out;
}

std::size_t NumberCulture::WriteGroupedDigits(std::string_view digits, char* out,
                                              std::size_t capacity) const {
    std::size_t size = 0;
    if (!digits.empty() && digits.front() == '-') {
        Put(negativeSign_, out, capacity, size);
        digits.remove_prefix(1);
    }
    // The first group takes the digits left over by the full groups of three.
    std::size_t firstGroup = digits.size() % 3;
    if (firstGroup == 0) firstGroup = 3;
    Put(digits.substr(0, firstGroup), out, capacity, size);
    for (std::size_t i = firstGroup; i < digits.size(); i += 3) {
        Put(groupSeparator_, out, capacity, size);
        Put(digits.substr(i, 3), out, capacity, size);
    }
    return size;
}

}  // namespace lifelong
