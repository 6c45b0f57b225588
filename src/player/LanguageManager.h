// The UI language: chosen from the device on the first run, changed by the language buttons,
// applied by storing it and reloading the whole screen.
#pragma once

#include <string>
#include <vector>

#include "platform/ComponentType.h"

namespace lifelong {

class LanguageManager : public Component {
public:
    static constexpr std::string_view kTypeName = "LanguageManager";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The current UI language for the whole process: "English", "Turkish", ...
    static std::string choosedLanguage;

    // The stored name for a device language; every language we do not speak gives "English".
    static std::string LanguageForDevice(std::string_view deviceLanguage);

    void FirstLoad() override;
    void ChooseLanguage(const std::string& language);
    void ActiveTick(SceneObject* tick);
    void SetLanguage();
    void RefillAllTexts();

private:
    SceneObject* activeTick = nullptr;
    // One tick per language in the order English, Turkish, Portuguese, Russian, Polish, Spanish:
    // when given, the loaded language's tick is the one shown, whatever the layout started with.
    std::vector<SceneObject*> languageTicks;
};

}  // namespace lifelong
