// The pets: the pet view works on the selected pet; its adopt button starts the video named
// "PetAdoptAd", whose completion adopts it; bathing, playing, feeding, the vet and rehoming.
#pragma once

#include <vector>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Pet;

class PetsController : public Component {
public:
    static constexpr std::string_view kTypeName = "PetsController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void ShowPet(Pet& pet);
    void SelectedPetFill();
    void Adopt();
    void BathPet();
    void PlayWithPet();
    void FeedYourPet();
    void Vet();
    void RehomeYourPet();
    // Every pet, then the vet's price on its button.
    void LoadPetsStep();

    Pet* selectedPet = nullptr;
    SceneObject *selectedPetText = nullptr, *selectedPetImage = nullptr, *selectedPetSlider = nullptr;
    SceneObject *adoptButton = nullptr, *petInfo = nullptr;
    std::vector<SceneObject*> petButtons;
    DynamicText PlayedPet_LN, FedPet_LN, PetMaxHealth_LN, PetHealed_LN;

private:
    void ChangeHappiness(int change);
    void ShowAdoption(bool adopted);
    Pet* CaredFor();
    std::string NameHeader(const Pet& pet) const;

    GameManager* core_ = nullptr;
};

}  // namespace lifelong
