// Selecting a pet, adopting it (the grant of its rewarded video), and caring for the selected
// one; only an adopted pet is cared for.
#include "family/PetsController.h"

#include "core/Bar.h"
#include "core/GameManager.h"
#include "family/Pet.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"

namespace lifelong {

namespace {

constexpr float kBathHealth = 5;
constexpr float kPlayHealth = 10;
constexpr int kPlayHappiness = 5;
constexpr float kFeedHealth = 1;
constexpr int kFeedHappiness = 1;
// The vet heals only a pet below kVetBelowHealth, for Pet::kVetPrice.
constexpr float kVetBelowHealth = 30;
constexpr float kVetHealth = 20;

// The views the pet actions change must carry the widget they change.
std::optional<FieldProblem> PetViewProblem(const PetsController& pets) {
    if (pets.selectedPetSlider && !pets.selectedPetSlider->slider) {
        return FieldProblem{"selectedPetSlider", pets.selectedPetSlider->Name() + " is not a slider"};
    }
    if (pets.adoptButton && !pets.adoptButton->button) {
        return FieldProblem{"adoptButton", pets.adoptButton->Name() + " is not a button"};
    }
    for (std::size_t i = 0; i < pets.petButtons.size(); ++i) {
        if (!pets.petButtons[i]->button) {
            return FieldProblem{"petButtons", "#" + std::to_string(i) + " (" + pets.petButtons[i]->Name() + ") is not a button"};
        }
    }
    return std::nullopt;
}

}  // namespace

void PetsController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<PetsController>(); });
    type.single = true;
    using P = PetsController;
    type.fields = {
        ObjectField("selectedPetText", &P::selectedPetText), ObjectField("selectedPetImage", &P::selectedPetImage),
        ObjectField("selectedPetSlider", &P::selectedPetSlider), ObjectField("adoptButton", &P::adoptButton),
        ObjectField("petInfo", &P::petInfo), ObjectListField("petButtons", &P::petButtons),
        TextsField("PlayedPet_LN", &P::PlayedPet_LN), TextsField("FedPet_LN", &P::FedPet_LN),
        TextsField("PetMaxHealth_LN", &P::PetMaxHealth_LN), TextsField("PetHealed_LN", &P::PetHealed_LN),
    };
    type.controllers = {ControllerField(&P::core_)};
    type.check = [](const Component& c) { return PetViewProblem(static_cast<const PetsController&>(c)); };
}

void PetsController::ChangeHappiness(int change) {
    if (core_->happiness) core_->happiness->ChangeBar(change);
}

// The adopt button while the pet waits for a home (its price is a video, so only where videos
// are shown); the care buttons once it has one.
void PetsController::ShowAdoption(bool adopted) {
    if (adoptButton) adoptButton->SetActive(!adopted && Platform().rewardedVideos != nullptr);
    for (SceneObject* button : petButtons) button->SetInteractable(adopted);
}

// The pet the care buttons act on: only an adopted one, so no care ever saves the health of a
// pet nobody adopted (which would adopt it at the next start).
Pet* PetsController::CaredFor() { return selectedPet && selectedPet->isAdopt ? selectedPet : nullptr; }

std::string PetsController::NameHeader(const Pet& pet) const { return UpperCase(pet._name, Platform().language); }

void PetsController::ShowPet(Pet& pet) {
    core_->PlayClick();
    selectedPet = &pet;
    if (selectedPetText) selectedPetText->SetText(pet._name);
    if (selectedPetImage) selectedPetImage->SetPicture(pet._sprite);
    ShowAdoption(pet.isAdopt);
    SelectedPetFill();
}

void PetsController::SelectedPetFill() {
    if (!selectedPet || !selectedPetSlider) return;
    selectedPetSlider->SetSliderMax(selectedPet->MaxHealth());
    selectedPetSlider->SetSliderValue(selectedPet->Health());
}

void PetsController::Adopt() {
    core_->PlayClick();
    if (!selectedPet) return;
    selectedPet->MarkAdopted();
    ShowAdoption(true);
}

void PetsController::BathPet() {
    Pet* pet = CaredFor();
    if (!pet) return;
    core_->Message(PlayedPet_LN.GetText(), NameHeader(*pet), core_->green);
    pet->SetValue(pet->Health() + kBathHealth);
}

void PetsController::PlayWithPet() {
    Pet* pet = CaredFor();
    if (!pet) return;
    core_->Message(PlayedPet_LN.GetText(), NameHeader(*pet), core_->green);
    ChangeHappiness(kPlayHappiness);
    pet->SetValue(pet->Health() + kPlayHealth);
}

void PetsController::FeedYourPet() {
    Pet* pet = CaredFor();
    if (!pet) return;
    core_->Message(FedPet_LN.GetText(), core_->Great_LN.GetText(), core_->green);
    ChangeHappiness(kFeedHappiness);
    pet->SetValue(pet->Health() + kFeedHealth);
}

void PetsController::Vet() {
    Pet* pet = CaredFor();
    if (!pet) return;
    if (pet->Health() >= kVetBelowHealth) return core_->Message(PetMaxHealth_LN.GetText(), core_->Great_LN.GetText(), core_->green);
    if (!(core_->money >= Pet::kVetPrice)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    core_->SetMoney(core_->money - Pet::kVetPrice);
    core_->Message(PetHealed_LN.GetText(), core_->Great_LN.GetText());
    pet->SetValue(pet->Health() + kVetHealth);
}

void PetsController::RehomeYourPet() {
    core_->PlayClick();
    if (!selectedPet) return;
    selectedPet->MarkRehomed();
    ShowAdoption(false);
}

// What the vet charges, shown on the vet button's child label whose name ends in "Price".
void PetsController::LoadPetsStep() {
    for (Pet* pet : GetScreen().All<Pet>()) pet->LoadDatas();
    ForEachButtonCalling(GetScreen(), *this, "Vet", [this](SceneObject& button, const Binding&) {
        for (std::size_t i = 0; i < button.ChildCount(); ++i) {
            SceneObject* child = button.Child(i);
            if (child->label && child->Name().ends_with("Price")) child->SetText(core_->MoneyFormat(Pet::kVetPrice));
        }
    });
}

}  // namespace lifelong
