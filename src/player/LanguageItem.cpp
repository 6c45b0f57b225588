// Rewriting one laid-out label, or an input's placeholder, in a language.
#include "player/LanguageItem.h"

#include "platform/SceneObject.h"

namespace lifelong {

void LanguageItem::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LanguageItem>(); });
    type.fields = {
        StringField("word_tr", &LanguageItem::word_tr), StringField("word_pt", &LanguageItem::word_pt),
        StringField("word_ru", &LanguageItem::word_ru), StringField("word_pl", &LanguageItem::word_pl),
        StringField("word_es", &LanguageItem::word_es),
        BoolField("placeholder", &LanguageItem::placeholder, false),
    };
}

void LanguageItem::ChangeLanguage(const std::string& language) {
    // English keeps what is shown: it was laid out in English.
    if (language == "English") return LanguageApplied(Shown());
    if (language == "Portuguese") return LanguageApplied(word_pt);
    if (language == "Turkish") return LanguageApplied(word_tr);
    if (language == "Russian") return LanguageApplied(word_ru);
    if (language == "Polish") return LanguageApplied(word_pl);
    if (language == "Spanish") return LanguageApplied(word_es);
}

// The placeholder is written before the first turn and a new language reloads the screen,
// so it needs no change of its own in the change list.
void LanguageItem::LanguageApplied(const std::string& word) {
    SceneObject& object = Object();
    if (!placeholder) return object.SetText(word);
    if (object.input) object.input->placeholder = word;
}

std::string LanguageItem::Shown() const {
    const SceneObject& object = Object();
    if (!placeholder) return object.Text();
    return object.input ? object.input->placeholder : std::string();
}

}  // namespace lifelong
