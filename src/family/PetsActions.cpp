// The pets' row: the `Pet` type, the start-up step that loads every pet, the controller's fields
// of the pet view and the actions on the selected pet.
#include "family/PetsActions.h"

#include "core/GameManager.h"
#include "family/Pet.h"
#include "family/PetsKeys.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// What the vet charges, shown on the vet button's child label whose name ends in "Price".
void FillVetPrice(GameManager& manager) {
    manager.ForEachButtonCalling("Vet", [&manager](SceneObject& button, const Binding&) {
        for (std::size_t i = 0; i < button.ChildCount(); ++i) {
            SceneObject* child = button.Child(i);
            // Both tests must hold: a child without a label is passed over whatever its name, and
            // of several labelled children whose names end in "Price" each gets the same text.
            if (child->label && child->Name().ends_with("Price")) child->SetText(manager.MoneyFormat(Pet::kVetPrice));
        }
    });
}

void RegisterPetsTypes(ComponentRegistry& registry) { Pet::Register(registry); }

// Two ways lead to an adoption, the finished "PetAdoptAd" video and the "Adopt" action, and both
// call the same GameManager::Adopt, so a change there affects both.
void AddPetsLoadSteps(GameManager& manager) {
    // The callbacks keep this pointer by value after the function returns, so the manager must
    // outlive them.
    GameManager* gm = &manager;
    manager.AddAdGrant("PetAdoptAd", [gm] { gm->Adopt(); });
    manager.AddLoadStep(LoadPhase::Pets, [gm] {
        for (Pet* pet : gm->GetScreen().All<Pet>()) pet->LoadDatas();
        FillVetPrice(*gm);
    });
}

// Wraps a GameManager method without arguments as an action: the empty first brace declares that
// it takes none. The cast is unchecked, so the result may only be stored in the methods of
// GameManager's own type.
ActionDecl PetAction(void (GameManager::*action)()) {
    return {{}, [action](Component& c, const std::vector<BindingArg>&, SceneObject&) {
                (static_cast<GameManager&>(c).*action)();
            }};
}

// The views the pet actions change must carry the widget they change.
std::optional<FieldProblem> PetViewProblem(const GameManager& manager) {
    // An unset field passes; only a field that points at an object without the needed widget is a
    // problem.
    if (manager.selectedPetSlider && !manager.selectedPetSlider->slider) {
        return FieldProblem{"selectedPetSlider", manager.selectedPetSlider->Name() + " is not a slider"};
    }
    if (manager.adoptButton && !manager.adoptButton->button) {
        return FieldProblem{"adoptButton", manager.adoptButton->Name() + " is not a button"};
    }
    for (std::size_t i = 0; i < manager.petButtons.size(); ++i) {
        if (!manager.petButtons[i]->button) {
            // The index counts from zero, so a wrong third button is reported as "#2" with its
            // name.
            return FieldProblem{"petButtons", "#" + std::to_string(i) + " (" + manager.petButtons[i]->Name() + ") is not a button"};
        }
    }
    return std::nullopt;
}

void RegisterPetsActions(ComponentType& type) {
    using G = GameManager;
    // The fields are appended, so those the type already has stay. They go through a vector
    // because the elements of a bare initializer list are const and could not be moved out.
    for (FieldDecl& field : std::vector<FieldDecl>{
             ObjectField("selectedPetText", &G::selectedPetText), ObjectField("selectedPetImage", &G::selectedPetImage),
             ObjectField("selectedPetSlider", &G::selectedPetSlider), ObjectField("adoptButton", &G::adoptButton),
             ObjectField("petInfo", &G::petInfo), ObjectListField("petButtons", &G::petButtons),
             TextsField("PlayedPet_LN", &G::PlayedPet_LN), TextsField("FedPet_LN", &G::FedPet_LN),
             TextsField("PetMaxHealth_LN", &G::PetMaxHealth_LN), TextsField("PetHealed_LN", &G::PetHealed_LN)}) {
        type.fields.push_back(std::move(field));
    }
    auto& m = type.methods;
    m["ShowPet"] = {{{ArgKind::Object, std::string(Pet::kTypeName)}},
                    [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                        // An argument that yields no Pet makes the press do nothing.
                        if (Pet* pet = ArgComponent<Pet>(args, 0)) static_cast<G&>(c).ShowPet(*pet);
                    }};
    m["SelectedPetFill"] = PetAction(&G::SelectedPetFill);
    m["Adopt"] = PetAction(&G::Adopt);
    m["BathPet"] = PetAction(&G::BathPet);
    m["PlayWithPet"] = PetAction(&G::PlayWithPet);
    m["FeedYourPet"] = PetAction(&G::FeedYourPet);
    m["Vet"] = PetAction(&G::Vet);
    m["RehomeYourPet"] = PetAction(&G::RehomeYourPet);
    // The check already on the type is taken out before its place is overwritten, then called
    // first by the new one. Its problem therefore hides a pet problem until it is solved, and
    // assigning a plain check here would silently drop the earlier rules.
    auto previous = std::move(type.check);
    type.check = [previous](const Component& c) -> std::optional<FieldProblem> {
        if (previous) {
            if (auto problem = previous(c)) return problem;
        }
        return PetViewProblem(static_cast<const GameManager&>(c));
    };
}

}  // namespace

// The values are matched to Subsystem's members by position, so their order matters. The functions
// are handed over uncalled.
Subsystem PetsSubsystem() { return {"pets", RegisterPetsTypes, AddPetsLoadSteps, RegisterPetsActions, PetsSavedKeys}; }

}  // namespace lifelong
