// Choosing, applying and refilling the UI language.
#include "player/LanguageManager.h"

#include "platform/ActionBinder.h"
#include "player/LanguageItem.h"
#include "platform/Screen.h"
#include "player/PlayerKeys.h"

namespace lifelong {

// Keeps the UI language in the shared services and its saved name in the store. A choice through
// ChooseLanguage changes the service value and chosenName but rewrites no text; SetLanguage stores
// that name and asks for a reload, after which FirstLoad reads it back, refills the texts and
// shows the matching tick.
void LanguageManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LanguageManager>(); });
    type.single = true;
    type.fields = {ObjectField("activeTick", &LanguageManager::activeTick, {}, false),
                   ObjectListField("languageTicks", &LanguageManager::languageTicks, false)};
    type.methods["ChooseLanguage"] = Bind(&LanguageManager::ChooseLanguage);
    type.methods["ActiveTick"] = Bind(&LanguageManager::ActiveTick);
    type.methods["SetLanguage"] = Bind(&LanguageManager::SetLanguage);
}

Language LanguageManager::choosedLanguage() const { return Platform().language; }

void LanguageManager::FirstLoad() {
    KeyValueStore& store = *Platform().store;
    // The device's language counts only while no name is stored; afterwards the stored name wins.
    if (!kSystemLanguage.IsIn(store)) {
        kSystemLanguage.Set(store, std::string(NameOf(LanguageNamed(Platform().systemLanguage))));
    }
    // Must come before RefillAllTexts, which reads the language this sets.
    ChooseLanguage(kSystemLanguage.Get(store));
    RefillAllTexts();
    // A saved name we do not speak shows English but ticks no button.
    const auto saved = FindLanguageNamed(chosenName);
    if (saved && IndexOf(*saved) < languageTicks.size()) ActiveTick(languageTicks[IndexOf(*saved)]);
}

void LanguageManager::ChooseLanguage(const std::string& language) {
    chosenName = language;
    Platform().language = LanguageNamed(language);
}

void LanguageManager::ActiveTick(SceneObject* tick) {
    // Hiding comes first, so ticking the tick already shown leaves it visible.
    if (activeTick) activeTick->SetActive(false);
    activeTick = tick;
    if (activeTick) activeTick->SetActive(true);
}

void LanguageManager::CarryIntoNewLife(const NewLifeStarts& event) {
    event.carried->String(kSystemLanguage.name, NameOf(Platform().language));
}

void LanguageManager::SetLanguage() {
    // Nothing was loaded or chosen yet, so the stored name stays.
    if (chosenName.empty()) return;
    kSystemLanguage.Set(*Platform().store, chosenName);
    GetScreen().RequestReload();
}

void LanguageManager::RefillAllTexts() {
    for (LanguageItem* item : GetScreen().All<LanguageItem>()) item->ChangeLanguage(choosedLanguage());
}

}  // namespace lifelong
