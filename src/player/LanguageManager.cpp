// Choosing, applying and refilling the UI language.
#include "player/LanguageManager.h"

#include "player/LanguageItem.h"
#include "platform/Screen.h"
#include "player/PlayerKeys.h"

namespace lifelong {

std::string LanguageManager::choosedLanguage = "English";

void LanguageManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LanguageManager>(); });
    type.single = true;
    type.fields = {ObjectField("activeTick", &LanguageManager::activeTick, {}, false),
                   ObjectListField("languageTicks", &LanguageManager::languageTicks, false)};
    type.methods["ChooseLanguage"] = {{{ArgKind::String, {}}}, [](Component& c, const auto& args, SceneObject&) {
                                          static_cast<LanguageManager&>(c).ChooseLanguage(ArgString(args, 0));
                                      }};
    type.methods["ActiveTick"] = {{{ArgKind::Object, {}}}, [](Component& c, const auto& args, SceneObject&) {
                                      static_cast<LanguageManager&>(c).ActiveTick(ArgObject(args, 0));
                                  }};
    type.methods["SetLanguage"] = {{}, [](Component& c, const auto&, SceneObject&) {
                                       static_cast<LanguageManager&>(c).SetLanguage();
                                   }};
}

std::string LanguageManager::LanguageForDevice(std::string_view deviceLanguage) {
    for (const char* spoken : {"Polish", "Portuguese", "Russian", "Spanish", "Turkish"}) {
        if (deviceLanguage == spoken) return spoken;
    }
    return "English";
}

void LanguageManager::FirstLoad() {
    KeyValueStore& store = *Platform().store;
    if (!kSystemLanguage.IsIn(store)) {
        kSystemLanguage.Set(store, LanguageForDevice(Platform().systemLanguage));
    }
    choosedLanguage = kSystemLanguage.Get(store);
    RefillAllTexts();
    static const char* const kOrder[] = {"English", "Turkish", "Portuguese", "Russian", "Polish", "Spanish"};
    for (std::size_t i = 0; i < languageTicks.size() && i < 6; ++i) {
        if (choosedLanguage == kOrder[i]) ActiveTick(languageTicks[i]);
    }
}

void LanguageManager::ChooseLanguage(const std::string& language) { choosedLanguage = language; }

void LanguageManager::ActiveTick(SceneObject* tick) {
    if (activeTick) activeTick->SetActive(false);
    activeTick = tick;
    if (activeTick) activeTick->SetActive(true);
}

void LanguageManager::SetLanguage() {
    if (choosedLanguage.empty()) return;
    kSystemLanguage.Set(*Platform().store, choosedLanguage);
    GetScreen().RequestReload();
}

void LanguageManager::RefillAllTexts() {
    for (LanguageItem* item : GetScreen().All<LanguageItem>()) item->ChangeLanguage(choosedLanguage);
}

}  // namespace lifelong
