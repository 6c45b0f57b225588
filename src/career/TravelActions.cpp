// The trips' row: the destination catalogue, its load step (which also rebuilds the postcard
// collection) and the trip action its buttons bind.
#include "career/TravelActions.h"

#include "career/TravelKeys.h"
#include "career/Vacation.h"
#include "core/GameManager.h"

namespace lifelong {

namespace {

void RegisterTravelTypes(ComponentRegistry& registry) { Vacation::Register(registry); }

void AddTravelLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(LoadPhase::Vacations, [gm] { gm->LoadVacationsStep(); });
}

void RegisterTravelActions(ComponentType& type) {
    type.methods["GoToVacation"] = {{{ArgKind::Object, std::string(Vacation::kTypeName)}},
                                    [](Component& c, const auto& args, SceneObject&) {
                                        if (Vacation* vacation = ArgComponent<Vacation>(args, 0)) {
                                            static_cast<GameManager&>(c).GoToVacation(*vacation);
                                        }
                                    }};
}

}  // namespace

Subsystem TravelSubsystem() { return {"travel", RegisterTravelTypes, AddTravelLoadSteps, RegisterTravelActions, TravelSavedKeys}; }

}  // namespace lifelong
