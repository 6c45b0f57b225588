// Upper- and lower-casing for the game's six languages: ASCII, the accented Latin letters of
// Turkish, Portuguese, Polish and Spanish, and Cyrillic; Turkish pairs i with İ and ı with I.
#include "platform/TextCase.h"

#include <cctype>
#include <utility>

namespace lifelong {

namespace {

// Lower and upper forms of the letters outside ASCII; Turkish ı and İ pair with ASCII letters.
constexpr std::pair<const char*, const char*> kLetters[] = {
    {"ç", "Ç"}, {"ğ", "Ğ"}, {"ı", "I"}, {"i", "İ"}, {"ö", "Ö"}, {"ş", "Ş"}, {"ü", "Ü"}, {"á", "Á"},
    {"à", "À"}, {"â", "Â"}, {"ã", "Ã"}, {"é", "É"}, {"ê", "Ê"}, {"í", "Í"}, {"ó", "Ó"}, {"ô", "Ô"},
    {"õ", "Õ"}, {"ú", "Ú"}, {"ñ", "Ñ"}, {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
    {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}, {"ё", "Ё"}};

// The letter of the table at `i` in the form `from`, written in the form `to`; false when none is.
bool ReplaceLetter(std::string_view text, std::size_t& i, std::string& out, bool toUpper) {
    for (const auto& [lower, upper] : kLetters) {
        const std::string_view from(toUpper ? lower : upper);
        if (from.size() == 1 || text.substr(i, from.size()) != from) continue;
        out += toUpper ? upper : lower;
        i += from.size();
        return true;
    }
    return false;
}

}  // namespace

std::string UpperCase(std::string_view text, Language language) {
    const bool turkish = language == Language::Turkish;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += (c == 'i' && turkish) ? std::string("İ") : std::string(1, static_cast<char>(std::toupper(c)));
            ++i;
            continue;
        }
        if (ReplaceLetter(text, i, out, true)) continue;
        // Cyrillic а..я (D0 B0 - D1 8F) to А..Я.
        if (c == 0xD0 && i + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0xB0 && d <= 0xBF) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d - 0x20);
                i += 2;
                continue;
            }
        }
        if (c == 0xD1 && i + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x80 && d <= 0x8F) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d + 0x20);
                i += 2;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string LowerCase(std::string_view text, Language language) {
    const bool turkish = language == Language::Turkish;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += (c == 'I' && turkish) ? std::string("ı") : std::string(1, static_cast<char>(std::tolower(c)));
            ++i;
            continue;
        }
        if (ReplaceLetter(text, i, out, false)) continue;
        // Cyrillic А..П (D0 90 - D0 9F) to а..п, Р..Я (D0 A0 - D0 AF) to р..я (D1 80 - D1 8F).
        if (c == 0xD0 && i + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x90 && d <= 0xAF) {
                out += static_cast<char>(d <= 0x9F ? 0xD0 : 0xD1);
                out += static_cast<char>(d <= 0x9F ? d + 0x20 : d - 0x20);
                i += 2;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace lifelong
