// The possessions' row: houses, vehicles and rooms, their load steps, the controller's fields
// that show the current house, vehicle and rooms, and the purchase actions.
#include "career/PossessionsActions.h"

#include "career/House.h"
#include "career/PossessionsKeys.h"
#include "career/Room.h"
#include "career/Vehicle.h"
#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// Supplies the callbacks that plug houses, vehicles and rooms into the game: one registers their
// component types, one queues their load steps, and one adds fields and purchase methods to the
// controller's type. A button press arrives as a method name with its arguments, which BuyAction's
// handler unpacks and passes to the matching GameManager method. PossessionsSubsystem bundles
// these callbacks with the saved keys.
void RegisterPossessionsTypes(ComponentRegistry& registry) {
    House::Register(registry);
    Vehicle::Register(registry);
    Room::Register(registry);
}

void AddPossessionsLoadSteps(GameManager& manager) {
    // The steps are stored and run later, so they capture this pointer, and the manager has to
    // outlive them.
    GameManager* gm = &manager;
    AddLoadEveryStep<Vehicle>(manager, LoadPhase::Vehicles);
    AddLoadEveryStep<House>(manager, LoadPhase::Houses);
    manager.AddLoadStep(LoadPhase::SelectedVehicleAndHouse, [gm] { gm->LoadSelectedVehicleAndHouse(); });
    manager.AddLoadStep(LoadPhase::Rooms, [gm] {
        // Each row writes its own labels first, then the chosen rooms are applied to rows that are
        // already filled.
        for (Room* room : gm->GetScreen().All<Room>()) room->LoadDatas();
        gm->LoadSelectedRooms();
    });
}

// A purchase action: the row and whether its gem button (true) or cash button (false) was pressed.
template <class Item>
ActionDecl BuyAction(void (GameManager::*buy)(Item&, bool)) {
    return {{{ArgKind::Object, std::string(Item::kTypeName)}, {ArgKind::Bool, {}}},
            [buy](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                Item* item = ArgComponent<Item>(args, 0);
                // Stays null when the second argument is absent or not a bool, and the purchase is
                // then dropped rather than guessed as cash or gems.
                const bool* isGem = args.size() > 1 ? std::get_if<bool>(&args[1]) : nullptr;
                if (item && isGem) (static_cast<GameManager&>(c).*buy)(*item, *isGem);
            }};
}

void RegisterPossessionsActions(ComponentType& type) {
    using G = GameManager;
    // The fields are appended, not assigned, because other subsystems add theirs to the same
    // controller type. The temporary vector lives until the loop ends, so moving out of it is
    // valid.
    for (FieldDecl& field : std::vector<FieldDecl>{
             ObjectField("selectedHouseText", &G::selectedHouseText), ObjectField("selectedCarText", &G::selectedCarText),
             ObjectField("selectedLivingRoomImage", &G::selectedLivingRoomImage),
             ObjectField("selectedBedroomImage", &G::selectedBedroomImage),
             ObjectField("selectedKitchenImage", &G::selectedKitchenImage),
             ObjectField("livingRoomsParent", &G::livingRoomsParent), ObjectField("bedroomsParent", &G::bedroomsParent),
             ObjectField("kitchensParent", &G::kitchensParent), TextsField("Select_LN", &G::Select_LN),
             TextsField("Selected_LN", &G::Selected_LN)}) {
        type.fields.push_back(std::move(field));
    }
    type.methods["BuyHouse"] = BuyAction<House>(&G::BuyHouse);
    type.methods["BuyVehicle"] = BuyAction<Vehicle>(&G::BuyVehicle);
    type.methods["BuyRoom"] = BuyAction<Room>(&G::BuyRoom);
}

}  // namespace

Subsystem PossessionsSubsystem() {
    return {"possessions", RegisterPossessionsTypes, AddPossessionsLoadSteps, RegisterPossessionsActions,
            PossessionsSavedKeys};
}

}  // namespace lifelong
