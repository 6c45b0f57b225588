// The UI language: chosen from the device on the first run, changed by the language buttons,
// applied by storing it and reloading the whole screen.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"
#include "platform/Language.h"

namespace lifelong {

class LanguageManager : public Component {
public:
    static constexpr std::string_view kTypeName = "LanguageManager";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The language the game speaks now; it lives in the services, where every text reads it.
    Language choosedLanguage() const;

    void FirstLoad() override;
    // `language` is a saved name ("Spanish"); one we do not speak shows English until applied.
    void ChooseLanguage(const std::string& language);
    void ActiveTick(SceneObject* tick);
    void SetLanguage();
    void RefillAllTexts();
    // Every new life speaks the language the old one spoke.
    void CarryIntoNewLife(const NewLifeStarts& event);

private:
    // The name SetLanguage saves: the stored one at load, then the last button's.
    std::string chosenName;
    SceneObject* activeTick = nullptr;
    // One tick per language in the order of `Language`: when given, the loaded language's tick
    // is the one shown, whatever the layout started with.
    std::vector<SceneObject*> languageTicks;
};

}  // namespace lifelong
