// A language's saved percent and its row; complete at 100.
#include "career/LearnLanguage.h"

#include <algorithm>

#include "career/CareerKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"

namespace lifelong {

void LearnLanguage::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LearnLanguage>(); });
    type.fields = {StringField("_name", &LearnLanguage::_name), StringField("_sprite", &LearnLanguage::_sprite)};
    for (FieldDecl& decl : TranslationFields(&LearnLanguage::names)) type.fields.push_back(std::move(decl));
}

void LearnLanguage::ShowValue() {
    if (_slider) _slider->SetSliderValue(_value);
    if (_valueText) _valueText->SetText("%" + std::to_string(_value));
}

void LearnLanguage::LoadDatas() {
    GameManager* manager = GetScreen().First<GameManager>();
    _slider = Object().FindDescendant("LanguageBar");
    _nameText = Object().FindDescendant("LanguageName");
    _learnButton = Object().FindDescendant("LearnLanguageButton");
    _valueText = _slider ? _slider->FindDescendant("BarValue") : nullptr;
    _image = Object().FindDescendant("LanguageImage");
    _priceText = _learnButton ? _learnButton->FindDescendant("LanguagePriceText") : nullptr;
    if (_image) _image->SetPicture(_sprite);
    const std::int32_t saved = kLanguageLearnt.Get(*Platform().store, _name);
    _value = static_cast<std::uint8_t>(std::clamp<std::int32_t>(saved, 0, 255));
    ShowValue();
    if (_nameText) _nameText->SetText(LanguageName(Platform().language));
    // Bound once, however often the row loads: one press is one lesson.
    if (manager) BindClickToEntry(_learnButton, *manager, "LearnLanguage", Object());
    if (!isMax() && _priceText && manager) _priceText->SetText(manager->MoneyFormat(100));
}

void LearnLanguage::Set() {
    if (_value < 255) ++_value;
    ShowValue();
    kLanguageLearnt.Set(*Platform().store, _name, _value);
    isMax();
}

bool LearnLanguage::isMax() {
    if (_value < 100) return false;
    GameManager* manager = GetScreen().First<GameManager>();
    if (_priceText && manager) _priceText->SetText(UpperCase(manager->Completed_LN.GetText(), Platform().language));
    if (_learnButton) _learnButton->SetInteractable(false);
    return true;
}

}  // namespace lifelong
