// GameManager's pets: selecting a pet, adopting it (the grant of its rewarded video), bathing,
// playing, feeding, the vet and rehoming, each on the selected pet.
#include "core/GameManager.h"
#include "family/Pet.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"
#include "player/Bar.h"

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

void ChangeHappiness(GameManager& manager, int change) {
    if (manager.happiness) manager.happiness->ChangeBar(change);
}

// The adopt button while the pet waits for a home (its price is a video, so only where videos
// are shown); the care buttons once it has one.
void ShowAdoption(GameManager& manager, bool adopted) {
    if (manager.adoptButton) manager.adoptButton->SetActive(!adopted && manager.Platform().rewardedVideos != nullptr);
    for (SceneObject* button : manager.petButtons) button->SetInteractable(adopted);
}

// The pet the care buttons act on: only an adopted one, so no care ever saves the health of a
// pet nobody adopted (which would adopt it at the next start).
Pet* CaredFor(GameManager& manager) {
    return manager.selectedPet && manager.selectedPet->isAdopt ? manager.selectedPet : nullptr;
}

std::string NameHeader(GameManager& manager, const Pet& pet) { return UpperCase(pet._name, manager.Platform().language); }

}  // namespace

void GameManager::ShowPet(Pet& pet) {
    PlayClick();
    selectedPet = &pet;
    if (selectedPetText) selectedPetText->SetText(pet._name);
    if (selectedPetImage) selectedPetImage->SetPicture(pet._sprite);
    ShowAdoption(*this, pet.isAdopt);
    SelectedPetFill();
}

void GameManager::SelectedPetFill() {
    if (!selectedPet || !selectedPetSlider) return;
    selectedPetSlider->SetSliderMax(selectedPet->MaxHealth());
    selectedPetSlider->SetSliderValue(selectedPet->Health());
}

void GameManager::Adopt() {
    PlayClick();
    if (!selectedPet) return;
    selectedPet->MarkAdopted();
    ShowAdoption(*this, true);
}

void GameManager::BathPet() {
    Pet* pet = CaredFor(*this);
    if (!pet) return;
    Message(PlayedPet_LN.GetText(), NameHeader(*this, *pet), green);
    pet->SetValue(pet->Health() + kBathHealth);
}

void GameManager::PlayWithPet() {
    Pet* pet = CaredFor(*this);
    if (!pet) return;
    Message(PlayedPet_LN.GetText(), NameHeader(*this, *pet), green);
    ChangeHappiness(*this, kPlayHappiness);
    pet->SetValue(pet->Health() + kPlayHealth);
}

void GameManager::FeedYourPet() {
    Pet* pet = CaredFor(*this);
    if (!pet) return;
    Message(FedPet_LN.GetText(), Great_LN.GetText(), green);
    ChangeHappiness(*this, kFeedHappiness);
    pet->SetValue(pet->Health() + kFeedHealth);
}

void GameManager::Vet() {
    Pet* pet = CaredFor(*this);
    if (!pet) return;
    if (pet->Health() >= kVetBelowHealth) return Message(PetMaxHealth_LN.GetText(), Great_LN.GetText(), green);
    if (!(money >= Pet::kVetPrice)) return Message(HaveNotEnoughMoney_LN.GetText());
    SetMoney(money - Pet::kVetPrice);
    Message(PetHealed_LN.GetText(), Great_LN.GetText());
    pet->SetValue(pet->Health() + kVetHealth);
}

void GameManager::RehomeYourPet() {
    PlayClick();
    if (!selectedPet) return;
    selectedPet->MarkRehomed();
    ShowAdoption(*this, false);
}

}  // namespace lifelong
