// A pet of the pets list: a name, a picture and a health on its slider, adopted while its health
// is saved; an adopted pet loses health every 10 s from the start of the game.
#pragma once

#include <string>

#include "platform/ComponentType.h"
#include "platform/Scheduler.h"

namespace lifelong {

class PetsController;

class Pet : public Component {
public:
    static constexpr std::string_view kTypeName = "Pet";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);
    // What the vet charges to heal a pet; its button shows it.
    static constexpr float kVetPrice = 100;

    void LoadDatas();
    // Keeps the value within the slider's range, shows it, stores it and refreshes the
    // selected-pet view.
    void SetValue(float value);
    // The periodic loss of 1 to 9; despite its name it never raises the health.
    void IncreaseHealth();
    // Adopted: the health is saved from now on. Rehomed: the saved health is gone and the loss stops.
    void MarkAdopted();
    void MarkRehomed();

    float Health() const;
    float MaxHealth() const;

    std::string _name;
    std::string _sprite;
    bool isAdopt = false;

private:
    float Clamped(float value) const;
    void ShowHealth(float value);
    void BindShowPet();
    void StartHealthLoss();

    PetsController* pets = nullptr;
    SceneObject* _slider = nullptr;
    SceneObject* _nameText = nullptr;
    SceneObject* _image = nullptr;
    TimerId healthLoss_ = 0;
};

}  // namespace lifelong
