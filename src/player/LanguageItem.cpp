// Rewriting one laid-out label in a language.
#include "player/LanguageItem.h"

#include "platform/SceneObject.h"

namespace lifelong {

void LanguageItem::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LanguageItem>(); });
    type.fields = {
        StringField("word_tr", &LanguageItem::word_tr), StringField("word_pt", &LanguageItem::word_pt),
        StringField("word_ru", &LanguageItem::word_ru), StringField("word_pl", &LanguageItem::word_pl),
        StringField("word_es", &LanguageItem::word_es),
    };
}

void LanguageItem::ChangeLanguage(const std::string& language) {
    // English keeps what the label shows: it was laid out in English.
    if (language == "English") return LanguageApplied(Object().Text());
    if (language == "Portuguese") return LanguageApplied(word_pt);
    if (language == "Turkish") return LanguageApplied(word_tr);
    if (language == "Russian") return LanguageApplied(word_ru);
    if (language == "Polish") return LanguageApplied(word_pl);
    if (language == "Spanish") return LanguageApplied(word_es);
}

void LanguageItem::LanguageApplied(const std::string& word) { Object().SetText(word); }

}  // namespace lifelong
