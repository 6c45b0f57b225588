// Rewriting one laid-out label, or an input's placeholder, in a language.
#include "player/LanguageItem.h"

#include "platform/SceneObject.h"

namespace lifelong {

void LanguageItem::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LanguageItem>(); });
    type.fields = {
        TextsField("words", &LanguageItem::words, false),
        BoolField("placeholder", &LanguageItem::placeholder, false),
    };
}

void LanguageItem::ChangeLanguage(Language language) {
    // English keeps what is shown: it was laid out in English.
    if (language == kLayoutLanguage) return LanguageApplied(Shown());
    LanguageApplied(words.In(language));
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
