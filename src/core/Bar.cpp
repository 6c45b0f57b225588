// Bars clamp to [0, maximum] and save every change at once.
#include "core/Bar.h"

#include "core/CoreKeys.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// A saved number or a sum out of the bar's range is taken at the nearest end, never wrapped around.
std::int16_t ClampToInt16(std::int32_t value) {
    // A plain cast would turn 40000 into -25536; here it becomes 32767.
    if (value > INT16_MAX) return INT16_MAX;
    if (value < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(value);
}

}  // namespace

void Bar::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Bar>(); });
    // Both saved numbers are stored under _name, so renaming a bar in the content leaves its
    // earlier values unread.
    type.fields = {StringField("_name", &Bar::_name), StringField("_caption", &Bar::_caption, false),
                   StringField("_icon", &Bar::_icon, false)};
    for (FieldDecl& decl : TranslationFields(&Bar::names)) type.fields.push_back(std::move(decl));
    // LoadDatas and ShowValue write to these labels without a null test, so the parts must be
    // resolved before either runs.
    type.parts = {
        PartField("BarValue", &Bar::_valueText, PartWidget::Label),
        PartField("BarName", &Bar::_nameText, PartWidget::Label),
    };
}

void Bar::LoadDatas() {
    KeyValueStore& store = *Platform().store;
    _value = ClampToInt16(kBarValue.Get(store, _name));
    _maxValue = ClampToInt16(kBarMax.Get(store, _name));
    _nameText->SetText(BarName(Platform().language));
    Object().SetSliderMax(_maxValue);
    Object().SetSliderValue(_value);
    ShowValue();
}

void Bar::ShowValue() {
    _valueText->SetText(std::to_string(_value) + "/" + std::to_string(_maxValue));
}

// With 90 of 100 and a change of 25, the sum 115 passes the 16-bit clamp and SetBar then stops it
// at 100.
void Bar::ChangeBar(int change) { SetBar(ClampToInt16(_value + change)); }

void Bar::SetBar(std::int16_t value) {
    // The zero test comes last, so it wins even over a negative maximum.
    if (value > _maxValue) value = _maxValue;
    if (value < 0) value = 0;
    _value = value;
    Object().SetSliderValue(_value);
    ShowValue();
    kBarValue.Set(*Platform().store, _name, _value);
}

void Bar::SetMaxBar(std::int16_t value) {
    // The argument is an amount to add: 100 and 20 give 120, while the current value stays as it
    // was.
    _maxValue = ClampToInt16(std::int32_t{_maxValue} + value);
    Object().SetSliderMax(_maxValue);
    ShowValue();
    kBarMax.Set(*Platform().store, _name, _maxValue);
}

}  // namespace lifelong
