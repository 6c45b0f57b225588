// Upper- and lower-casing for the game's six languages: ASCII, the accented Latin letters of
// Turkish, Portuguese, Polish and Spanish, and Cyrillic; Turkish turns i into İ and I into ı.
#include "platform/TextCase.h"

#include <cctype>
#include <utility>

namespace lifelong {

namespace {

// Lower and upper case of the accented letters; ı/I and i/İ are Turkish and handled apart.
constexpr std::pair<const char*, const char*> kLetters[] = {
    {"ç", "Ç"}, {"ğ", "Ğ"}, {"ı", "I"}, {"i", "İ"}, {"ö", "Ö"}, {"ş", "Ş"}, {"ü", "Ü"}, {"á", "Á"},
    {"à", "À"}, {"â", "Â"}, {"ã", "Ã"}, {"é", "É"}, {"ê", "Ê"}, {"í", "Í"}, {"ó", "Ó"}, {"ô", "Ô"},
    {"õ", "Õ"}, {"ú", "Ú"}, {"ñ", "Ñ"}, {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
    {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}, {"ё", "Ё"}};

}  // namespace

std::string UpperCase(std::string_view text, Language language) {
    const auto& letters = kLetters;
    const bool turkish = language == Language::Turkish;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += (c == 'i' && turkish) ? std::string("İ") : std::string(1, static_cast<char>(std::toupper(c)));
            ++i;
            continue;
        }
        bool replaced = false;
        for (const auto& [lower, upper] : letters) {
            const std::string_view l(lower);
            if (l == "i" || text.substr(i, l.size()) != l) continue;
            out += upper;
            i += l.size();
            replaced = true;
            break;
        }
        if (replaced) continue;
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

}  // namespace lifelong

namespace lifelong {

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
        if (text.substr(i, 2) == "İ") {
            out += "i";
            i += 2;
            continue;
        }
        bool replaced = false;
        for (const auto& [lower, upper] : kLetters) {
            const std::string_view u(upper);
            if (u == "I" || text.substr(i, u.size()) != u) continue;
            out += lower;
            i += u.size();
            replaced = true;
            break;
        }
        if (replaced) continue;
        // Cyrillic А..Я (D0 90 - D0 AF) to а..я.
        if (c == 0xD0 && i + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x90 && d <= 0x9F) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d + 0x20);
                i += 2;
                continue;
            }
            if (d >= 0xA0 && d <= 0xAF) {
                out += static_cast<char>(0xD1);
                out += static_cast<char>(d - 0x20);
                i += 2;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace lifelong
