// A foreign language row: learnt one percent a lesson, 100 money each, up to 100 percent.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

// LoadDatas brings the saved percent into _value and onto the row, and Set raises it by one, shows
// it and saves it. Set counts from _value, so LoadDatas must come first or the saved progress is
// overwritten.
class GameManager;

class LearnLanguage : public Component {
public:
    static constexpr std::string_view kTypeName = "LearnLanguage";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    void LoadDatas();
    void Set();
    std::string LanguageName(Language language) const { return names.Pick(language, _name); }

    std::string _name;
    std::string _sprite;
    std::uint8_t _value = 0;
    Translations names;

private:
    // More than a query: from 100 up it also changes the price label and disables the button.
    bool isMax();
    void ShowValue();

    GameManager* manager_ = nullptr;
    SceneObject* _slider = nullptr;
    SceneObject* _nameText = nullptr;
    SceneObject* _learnButton = nullptr;
    SceneObject* _valueText = nullptr;
    SceneObject* _image = nullptr;
    SceneObject* _priceText = nullptr;
};

}  // namespace lifelong
