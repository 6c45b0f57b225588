// One text of the game in its six languages; answers in the current UI language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentType.h"

namespace lifelong {

// The one lookup rule of every localised name: exact language names, the fallback otherwise.
// An empty translation is returned as it is.
const std::string& PickByLanguage(std::string_view language, const std::string& fallback, const std::string& tr,
                                  const std::string& pt, const std::string& ru, const std::string& pl,
                                  const std::string& es);

// The five translations a catalogue entry carries beside its English base name.
struct Translations {
    std::string _tr, _pt, _ru, _pl, _es;

    const std::string& Pick(std::string_view language, const std::string& baseName) const {
        return PickByLanguage(language, baseName, _tr, _pt, _ru, _pl, _es);
    }
};

// The five content fields "_tr" ... "_es" of a catalogue type, read into its `Translations`.
template <class C>
std::vector<FieldDecl> TranslationFields(Translations C::*member) {
    static constexpr const char* names[] = {"_tr", "_pt", "_ru", "_pl", "_es"};
    static constexpr std::string Translations::*slots[] = {&Translations::_tr, &Translations::_pt,
                                                           &Translations::_ru, &Translations::_pl,
                                                           &Translations::_es};
    std::vector<FieldDecl> decls;
    for (int i = 0; i < 5; ++i) {
        FieldDecl decl{names[i], FieldKind::String, true, INT64_MIN, INT64_MAX, {}, {}};
        auto slot = slots[i];
        decl.set = [member, slot](Component& c, const FieldValue& v) {
            (static_cast<C&>(c).*member).*slot = std::get<std::string>(v);
        };
        decls.push_back(std::move(decl));
    }
    return decls;
}

class DynamicText {
public:
    DynamicText() = default;
    explicit DynamicText(const SixTexts& texts)
        : _en(texts.en), _tr(texts.tr), _pt(texts.pt), _ru(texts.ru), _pl(texts.pl), _es(texts.es) {}

    // The text in `LanguageManager::choosedLanguage`.
    const std::string& GetText() const;

    std::string _en, _tr, _pt, _ru, _pl, _es;
};

}  // namespace lifelong
