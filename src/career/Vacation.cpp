// Filling a destination row (name, language asked for, price, picture) and its visited mark;
// its button calls GoToVacation with this destination.
#include "career/Vacation.h"

#include "career/LearnLanguage.h"
#include "career/TravelKeys.h"
#include "career/TravelController.h"
#include "core/GameManager.h"
#include "platform/Services.h"

namespace lifelong {

void Vacation::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Vacation>(); });
    using V = Vacation;
    // Written out by hand because the content names an object while the field holds that object's
    // LearnLanguage. Naming the component here lets the screen builder refuse an object that lacks
    // it before the setter runs.
    FieldDecl language{"_wantedLanguage", FieldKind::Object, true, INT64_MIN, INT64_MAX, "LearnLanguage", {}};
    language.set = [](Component& c, const FieldValue& v) {
        SceneObject* object = std::get<SceneObject*>(v);
        static_cast<V&>(c)._wantedLanguage = object ? object->GetComponent<LearnLanguage>() : nullptr;
    };
    type.fields = {StringField("_name", &V::_name), StringField("_location", &V::_location),
                   IntField("_price", &V::_price, 0, INT32_MAX), StringField("_sprite", &V::_sprite),
                   std::move(language)};
    // The builder also checks that the button's click passes this row's own object to
    // GoToVacation, so a row cannot start another row's trip.
    type.parts = {
        PartField("VacationName", &V::_nameText, PartWidget::Label),
        PartField("VacationPrice", &V::_priceText, PartWidget::Label),
        PartField("WantedLanguage", &V::_wantedLanguageText, PartWidget::Label),
        PartField("VacationImage", &V::_image, PartWidget::Image),
        ButtonPart("VacationButton", &V::_button, "GoToVacation"),
    };
    type.controllers = {ControllerField(&V::manager_), ControllerField(&V::travel_)};
}

// Uses the parts and both controllers without testing them, so it must run after the screen
// builder has set them.
void Vacation::LoadDatas() {
    const Language language = Platform().language;
    _nameText->SetText(_name);
    const std::string wanted = _wantedLanguage ? _wantedLanguage->LanguageName(language) : std::string();
    _wantedLanguageText->SetText(travel_->YouNeed_LN.GetText() + " " + travel_->LanguageShare_LN.GetText() + " " + wanted);
    _priceText->SetText(manager_->MoneyFormat(static_cast<float>(_price)));
    _image->SetPicture(_sprite);
}

// The key is the name followed by the suffix: "Rome" is saved under "Rome_isVisited". Renaming a
// destination therefore loses its mark, and two destinations of one name would share it. Anything
// but exactly "YES" counts as not visited.
bool Vacation::isVisited() const { return kVacationVisited.Get(*Platform().store, _name) == "YES"; }

void Vacation::Visited() { kVacationVisited.Set(*Platform().store, _name, "YES"); }

}  // namespace lifelong
