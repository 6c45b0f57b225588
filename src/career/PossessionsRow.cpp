// The possessions' row: houses, vehicles, rooms and their controller, their load steps, the
// purchase actions, the achievements they earn and their keys.
#include "career/PossessionsRow.h"

#include "career/House.h"
#include "career/PossessionsController.h"
#include "career/PossessionsKeys.h"
#include "career/Room.h"
#include "career/Vehicle.h"

namespace lifelong {

namespace {

// Gathers the possessions into one table entry: the types to register, the controller, the button
// actions, the load steps, the achievements and the saved keys. The action names must match those
// the rows give to their buttons.
void RegisterPossessionsTypes(ComponentRegistry& registry) {
    House::Register(registry);
    Vehicle::Register(registry);
    Room::Register(registry);
    PossessionsController::Register(registry);
}

}  // namespace

Subsystem PossessionsSubsystem() {
    using C = PossessionsController;
    // The `after` names set the load order. Vehicles follow exchangeOffers, houses follow
    // vehicles, and the captions of the current ones come after both; rooms hang on the separate
    // company step. Renaming a step means changing the steps that name it.
    return {
        .name = "possessions",
        .registerTypes = RegisterPossessionsTypes,
        .controller = C::kTypeName,
        .actions = {{"BuyHouse", Bind(&C::BuyHouse)}, {"BuyVehicle", Bind(&C::BuyVehicle)}, {"BuyRoom", Bind(&C::BuyRoom)}},
        .loadSteps = {{.name = "vehicles", .after = "exchangeOffers", .run = LoadEvery<Vehicle>()},
                      {.name = "houses", .after = "vehicles", .run = LoadEvery<House>()},
                      {.name = "selectedVehicleAndHouse", .after = "houses", .run = RunOn(&C::LoadSelectedVehicleAndHouse)},
                      {.name = "rooms", .after = "company", .run = RunOn(&C::LoadRoomsStep)}},
        .achievements = {C::kHouseDesigner, C::kExpensiveHouse, C::kExpensiveVehicle},
        .savedKeys = PossessionsSavedKeys(),
    };
}

}  // namespace lifelong
