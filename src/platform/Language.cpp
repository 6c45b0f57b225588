// Finding a language of the game by the name it is saved under or by its content code.
#include "platform/Language.h"

namespace lifelong {

namespace {

constexpr bool RowsInLanguageOrder() {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (IndexOf(kLanguages[i].language) != i) return false;
    }
    return true;
}
static_assert(RowsInLanguageOrder(), "RowOf reads the language table by position");

}  // namespace

std::optional<Language> FindLanguageNamed(std::string_view name) {
    for (const LanguageRow& row : kLanguages) {
        if (row.name == name) return row.language;
    }
    return std::nullopt;
}

std::optional<Language> FindLanguageCoded(std::string_view code) {
    for (const LanguageRow& row : kLanguages) {
        if (row.code == code) return row.language;
    }
    return std::nullopt;
}

Language LanguageNamed(std::string_view name) { return FindLanguageNamed(name).value_or(kLayoutLanguage); }

}  // namespace lifelong
