// The lookup rule shared by the localised records and every catalogue name.
#include "player/DynamicText.h"

#include "player/LanguageManager.h"

namespace lifelong {

// Picks one of six texts by comparing the language with exact, case-sensitive names. English has
// no test of its own, so it lands on the fallback just as an unknown name such as "turkish" does.
// The result refers to one of the arguments and lives only as long as that string.
const std::string& PickByLanguage(std::string_view language, const std::string& fallback, const std::string& tr,
                                  const std::string& pt, const std::string& ru, const std::string& pl,
                                  const std::string& es) {
    if (language == "Turkish") return tr;
    if (language == "Portuguese") return pt;
    if (language == "Russian") return ru;
    if (language == "Polish") return pl;
    if (language == "Spanish") return es;
    return fallback;
}

const std::string& DynamicText::GetText() const {
    return PickByLanguage(LanguageManager::choosedLanguage, _en, _tr, _pt, _ru, _pl, _es);
}

}  // namespace lifelong
