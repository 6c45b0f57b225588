// The trips' row: the destinations and their controller, the load step that also rebuilds the
// postcard collection, and the trip action.
#include "career/TravelRow.h"

#include "career/TravelController.h"
#include "career/TravelKeys.h"
#include "career/Vacation.h"

namespace lifelong {

namespace {

void RegisterTravelTypes(ComponentRegistry& registry) {
    Vacation::Register(registry);
    TravelController::Register(registry);
}

}  // namespace

Subsystem TravelSubsystem() {
    using C = TravelController;
    return {
        .name = "travel",
        .registerTypes = RegisterTravelTypes,
        .controller = C::kTypeName,
        .actions = {{"GoToVacation", Bind(&C::GoToVacation)}},
        .loadSteps = {{.name = "vacations", .run = RunOn(&C::LoadVacationsStep)}},
        .savedKeys = TravelSavedKeys(),
    };
}

}  // namespace lifelong
