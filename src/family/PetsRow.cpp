// The pets' row: the `Pet` type and its controller, the step that loads every pet, the actions
// on the selected pet, the adoption's video and the pets' keys.
#include "family/PetsRow.h"

#include "family/Pet.h"
#include "family/PetsController.h"
#include "family/PetsKeys.h"

namespace lifelong {

namespace {

void RegisterPetsTypes(ComponentRegistry& registry) {
    Pet::Register(registry);
    PetsController::Register(registry);
}

}  // namespace

Subsystem PetsSubsystem() {
    using P = PetsController;
    return {
        .name = "pets",
        .registerTypes = RegisterPetsTypes,
        .controller = P::kTypeName,
        .actions = {{"ShowPet", Bind(&P::ShowPet)},
                    {"SelectedPetFill", Bind(&P::SelectedPetFill)},
                    {"Adopt", Bind(&P::Adopt)},
                    {"BathPet", Bind(&P::BathPet)},
                    {"PlayWithPet", Bind(&P::PlayWithPet)},
                    {"FeedYourPet", Bind(&P::FeedYourPet)},
                    {"Vet", Bind(&P::Vet)},
                    {"RehomeYourPet", Bind(&P::RehomeYourPet)}},
        .loadSteps = {{.name = "pets", .after = "people", .run = RunOn(&P::LoadPetsStep)}},
        .adGrants = {Grant("PetAdoptAd", &P::Adopt)},
        .savedKeys = PetsSavedKeys(),
    };
}

}  // namespace lifelong
