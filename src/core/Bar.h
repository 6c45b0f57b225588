// A need bar (hunger, happiness, energy): a value and a maximum, both saved under the bar's name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class Bar : public Component {
public:
    static constexpr std::string_view kTypeName = "Bar";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    void LoadDatas();
    void SetBar(std::int16_t value);
    // SetBar with the value moved by `change`; the sum stops at the ends of 16 bits, never wraps.
    void ChangeBar(int change);
    void SetMaxBar(std::int16_t value);  // adds to the maximum
    // The bar's icon, or its name where the content gives none.
    const std::string& Icon() const { return _icon.empty() ? _name : _icon; }
    std::string BarName(Language language) const { return names.Pick(language, _caption.empty() ? _name : _caption); }

    std::string _name;
    std::string _caption;  // the English name, when the saved name is not it
    std::string _icon;     // shown beside a change of the bar
    std::int16_t _value = 0;
    std::int16_t _maxValue = 0;
    Translations names;

private:
    void ShowValue();

    SceneObject* _valueText = nullptr;
    SceneObject* _nameText = nullptr;
};

}  // namespace lifelong
