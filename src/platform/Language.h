// The six languages the game speaks, and for each the code of its texts in content, the name
// it is saved and reported under, and its countries list.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lifelong {

// In the order of the language buttons and of the texts in content.
enum class Language { English, Turkish, Portuguese, Russian, Polish, Spanish };

struct LanguageRow {
    Language language;
    std::string_view code;       // its key in a text's six ("tr"); "_tr" on a catalogue entry
    std::string_view name;       // saved under "systemLanguage", and how a device names it ("Turkish")
    std::string_view countries;  // the text resource listing the countries in it
};

inline constexpr std::array<LanguageRow, 6> kLanguages = {{
    {Language::English, "en", "English", "Countries_English"},
    {Language::Turkish, "tr", "Turkish", "Countries_Turkish"},
    {Language::Portuguese, "pt", "Portuguese", "Countries_Portuguese"},
    {Language::Russian, "ru", "Russian", "Countries_Russian"},
    {Language::Polish, "pl", "Polish", "Countries_Polish"},
    {Language::Spanish, "es", "Spanish", "Countries_Spanish"},
}};

// English is what the layout is written in, and what a player gets whose language we do not speak.
inline constexpr Language kLayoutLanguage = Language::English;

constexpr std::size_t IndexOf(Language language) { return static_cast<std::size_t>(language); }
constexpr const LanguageRow& RowOf(Language language) { return kLanguages[IndexOf(language)]; }
constexpr std::string_view NameOf(Language language) { return RowOf(language).name; }

// Exact, case-sensitive matches: "turkish" and "Turkish " are no language of ours.
std::optional<Language> FindLanguageNamed(std::string_view name);
std::optional<Language> FindLanguageCoded(std::string_view code);

// The language of a saved or device name; every name we do not speak gives English.
Language LanguageNamed(std::string_view name);

}  // namespace lifelong
