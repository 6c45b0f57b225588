// A language's saved percent and its row, whose button calls LearnLanguage; complete at 100.
#include "career/LearnLanguage.h"

#include <algorithm>

#include "career/CareerController.h"
#include "career/CareerKeys.h"
#include "core/GameManager.h"
#include "platform/Services.h"
#include "platform/TextCase.h"

namespace lifelong {

// Describes a language row, restores its saved percent and raises it by one per call of Set. Both
// LoadDatas and Set refresh the bar through ShowValue and then call isMax, which does more than
// test: from 100 up it also puts the row into its completed state. LoadDatas has to come before
// Set, because Set counts on from the value held in memory and saves the result.
void LearnLanguage::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LearnLanguage>(); });
    type.fields = {StringField("_name", &LearnLanguage::_name), StringField("_sprite", &LearnLanguage::_sprite)};
    for (FieldDecl& decl : TranslationFields(&LearnLanguage::names)) type.fields.push_back(std::move(decl));
    using L = LearnLanguage;
    type.parts = {
        PartField("LanguageBar", &L::_slider, PartWidget::Slider),
        PartField("LanguageName", &L::_nameText, PartWidget::Label),
        ButtonPart("LearnLanguageButton", &L::_learnButton, "LearnLanguage"),
        PartField("BarValue", &L::_valueText, PartWidget::Label),
        PartField("LanguageImage", &L::_image, PartWidget::Image),
        PartField("LanguagePriceText", &L::_priceText, PartWidget::Label),
    };
    type.controllers = {ControllerField(&L::manager_)};
}

void LearnLanguage::ShowValue() {
    _slider->SetSliderValue(_value);
    _valueText->SetText("%" + std::to_string(_value));
}

void LearnLanguage::LoadDatas() {
    _image->SetPicture(_sprite);
    const std::int32_t saved = kLanguageLearnt.Get(*Platform().store, _name);
    // Clamped before narrowing, since a saved 256 would otherwise wrap to 0; 300 becomes 255 and
    // -4 becomes 0.
    _value = static_cast<std::uint8_t>(std::clamp<std::int32_t>(saved, 0, 255));
    ShowValue();
    _nameText->SetText(LanguageName(Platform().language));
    // At 100 or more isMax has just written the completed text into this same label, so the price
    // must not overwrite it.
    if (!isMax()) _priceText->SetText(manager_->MoneyFormat(CareerController::kLessonPrice));
}

void LearnLanguage::Set() {
    // Stops at 255, where one more step would wrap the byte to 0.
    if (_value < 255) ++_value;
    ShowValue();
    kLanguageLearnt.Set(*Platform().store, _name, _value);
    // Called for its effect on the row: the step from 99 to 100 locks the button here.
    isMax();
}

bool LearnLanguage::isMax() {
    if (_value < 100) return false;
    _priceText->SetText(UpperCase(manager_->Completed_LN.GetText(), Platform().language));
    _learnButton->SetInteractable(false);
    return true;
}

}  // namespace lifelong
