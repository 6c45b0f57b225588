// A pet's entry: its saved health kept within its slider's range, its click that selects it, and
// the health loss of a pet that was adopted when the game started.
#include "family/Pet.h"

#include <cmath>
#include <limits>

#include "core/Components.h"
#include "family/PetsController.h"
#include "family/PetsKeys.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// A pet that is not adopted gets a new health in [1, 90) at each start.
constexpr int kUnadoptedHealth[] = {1, 90};
// An adopted pet loses [1, 10) every kHealthLossSeconds, the first loss that long after its load.
constexpr int kHealthLoss[] = {1, 10};
constexpr double kHealthLossSeconds = 10;

const SceneObject* OwnSlider(const Component& c) {
    const SceneObject* slider = const_cast<SceneObject&>(c.Object()).FindDescendant("PetSlider");
    return slider && slider->slider ? slider : nullptr;
}

}  // namespace

void Pet::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Pet>(); });
    type.fields = {StringField("_name", &Pet::_name), StringField("_sprite", &Pet::_sprite)};
    type.parts = {
        PartField("PetName", &Pet::_nameText, PartWidget::Label),
        PartField("PetImage", &Pet::_image, PartWidget::Image),
        PartField("PetSlider", &Pet::_slider, PartWidget::Slider),
    };
    type.controllers = {ControllerField(&Pet::pets)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        // The entry is clicked as a whole to select the pet.
        if (!c.Object().button) return FieldProblem{"button", "the entry must be a button (a click selects the pet)"};
        // The health's range is the slider's, from 0 to its maximum.
        if (const SceneObject* slider = OwnSlider(c); slider && !(slider->slider->max > 0 && std::isfinite(slider->slider->max))) {
            return FieldProblem{"PetSlider", "the health slider's max must be a number above 0"};
        }
        if (auto clash = KeyClashOf(c)) return FieldProblem{"_name", *clash};
        return std::nullopt;
    };
}

float Pet::Health() const { return _slider->slider->value; }
float Pet::MaxHealth() const { return _slider->slider->max; }

// NaN has no place in the range and becomes its bottom.
float Pet::Clamped(float value) const {
    if (!(value > 0)) return 0;
    return value > MaxHealth() ? MaxHealth() : value;
}

void Pet::ShowHealth(float value) { _slider->SetSliderValue(Clamped(value)); }

void Pet::BindShowPet() {
    SceneObject& own = Object();
    if (!own.button) return;
    for (const Binding& binding : own.button->click) {
        const ObjectRef* first = binding.args.empty() ? nullptr : std::get_if<ObjectRef>(&binding.args.front());
        if (binding.action == "ShowPet" && first && first->object == &own) return;
    }
    Binding showPet;
    showPet.target = std::string(PetsController::kTypeName);
    showPet.action = "ShowPet";
    showPet.args = {ObjectRef{&own}};
    showPet.receiver = pets;
    own.button->click.push_back(std::move(showPet));
}

void Pet::StartHealthLoss() {
    // Found again by id at each call, so an entry removed meanwhile is simply skipped.
    Screen& screen = GetScreen();
    const std::uint32_t id = Object().Id();
    healthLoss_ = Platform().scheduler->CallRepeating(kHealthLossSeconds, kHealthLossSeconds, [&screen, id] {
        SceneObject* object = screen.FindById(id);
        if (Pet* pet = object ? object->GetComponent<Pet>() : nullptr) pet->IncreaseHealth();
    });
}

void Pet::LoadDatas() {
    KeyValueStore& store = *Platform().store;
    isAdopt = kPetHealth.IsIn(store, _name);
    // A key holding no number (another type, or NaN) still marks the pet adopted; its health is
    // then drawn like an unadopted pet's until the next write.
    float health = isAdopt ? store.GetFloat(kPetHealth.Key(_name), std::numeric_limits<float>::quiet_NaN())
                           : std::numeric_limits<float>::quiet_NaN();
    if (std::isnan(health)) {
        health = static_cast<float>(Draws().Range(kUnadoptedHealth[0], kUnadoptedHealth[1]));
    }
    ShowHealth(health);
    _image->SetPicture(_sprite);
    _nameText->SetText(_name);
    if (isAdopt) StartHealthLoss();
    BindShowPet();
}

void Pet::SetValue(float value) {
    ShowHealth(value);
    kPetHealth.Set(*Platform().store, _name, Health());
    if (pets) pets->SelectedPetFill();
}

void Pet::IncreaseHealth() {
    ShowHealth(Health() - static_cast<float>(Draws().Range(kHealthLoss[0], kHealthLoss[1])));
    kPetHealth.Set(*Platform().store, _name, Health());
}

void Pet::MarkAdopted() {
    isAdopt = true;
    kPetHealth.Set(*Platform().store, _name, Health());
}

void Pet::MarkRehomed() {
    isAdopt = false;
    kPetHealth.Delete(*Platform().store, _name);
    if (healthLoss_) Platform().scheduler->Cancel(healthLoss_);
    healthLoss_ = 0;
}

}  // namespace lifelong
