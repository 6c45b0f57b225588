// Buying houses and vehicles with money or gems, buying and choosing rooms, and bringing back
// the current house, vehicle and rooms at start-up.
#include "career/PossessionsController.h"

#include "career/House.h"
#include "career/PossessionsKeys.h"
#include "career/Room.h"
#include "career/Vehicle.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"

namespace lifelong {

namespace {

// The kind's container, picture and chosen number, as the choice of one kind moves.
struct RoomKind {
    SceneObject* parent;
    SceneObject* image;
    // Points into the controller itself, so writing through it changes the controller's chosen
    // number for that kind.
    std::uint8_t* index;
};

// Living rooms take the return after the switch, which also gives the function a result for a
// value outside the enum. A new kind needs its own case here, or it would share the living rooms'
// container and number.
RoomKind KindOf(PossessionsController& owner, const Room& room) {
    switch (room.chooseType) {
        case Room::_types::Bedroom: return {owner.bedroomsParent, owner.selectedBedroomImage, &owner.selectedBedroomIndex};
        case Room::_types::Kitchen: return {owner.kitchensParent, owner.selectedKitchenImage, &owner.selectedKitchenIndex};
        case Room::_types::LivingRoom: break;
    }
    return {owner.livingRoomsParent, owner.selectedLivingRoomImage, &owner.selectedLivingRoomIndex};
}

// Row `index` of a kind's container; none for a number no row has (a saved number of a room
// the content no longer has).
SceneObject* RoomRow(SceneObject* parent, std::size_t index) {
    // Numbers count from 0: in a container of three rows, 2 gives the last row and 3 gives null.
    return parent && index < parent->ChildCount() ? parent->Child(index) : nullptr;
}

// Copies the picture from the row's first child. If the row, that child or its image is missing,
// nothing is written and the target keeps the picture it had.
void ShowRoomPicture(SceneObject* roomImage, SceneObject* row) {
    SceneObject* picture = row ? row->Child(std::size_t{0}) : nullptr;
    if (roomImage && picture && picture->image) roomImage->SetPicture(picture->image->picture);
}

template <class Item>
Item* FirstNamed(Screen& screen, const std::string& name) {
    for (Item* item : screen.All<Item>()) {
        // With duplicate names the first match in the screen's order wins.
        if (item->_name == name) return item;
    }
    return nullptr;
}

}  // namespace

void PossessionsController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<PossessionsController>(); });
    type.single = true;
    using C = PossessionsController;
    type.fields = {
        ObjectField("selectedHouseText", &C::selectedHouseText), ObjectField("selectedCarText", &C::selectedCarText),
        ObjectField("selectedLivingRoomImage", &C::selectedLivingRoomImage),
        ObjectField("selectedBedroomImage", &C::selectedBedroomImage),
        ObjectField("selectedKitchenImage", &C::selectedKitchenImage),
        ObjectField("livingRoomsParent", &C::livingRoomsParent), ObjectField("bedroomsParent", &C::bedroomsParent),
        ObjectField("kitchensParent", &C::kitchensParent), TextsField("Select_LN", &C::Select_LN),
        TextsField("Selected_LN", &C::Selected_LN),
    };
    type.controllers = {ControllerField(&C::core_)};
}

// A house's or vehicle's purchase: with gems or money, `bought` before the price is paid; too
// little of either is a warning.
template <class Item>
void PossessionsController::BuyAsset(Item& item, bool isGem, void (PossessionsController::*bought)(Item&)) {
    core_->PlayClick();
    if (isGem) {
        if (!(core_->gem >= item.GemPrice())) return core_->Message(core_->HaveNotEnoughGem_LN.GetText());
        (this->*bought)(item);
        // The balance is read again after the purchase step, so a change made to it during that
        // step is kept rather than overwritten.
        core_->SetGem(core_->gem - item.GemPrice());
        return;
    }
    const float price = static_cast<float>(item._price);
    // Having exactly the price is enough: 500 against 500 buys and leaves 0. Written as a negated
    // >=, the test also refuses a NaN, which compares false with everything.
    if (!(core_->money >= price)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    (this->*bought)(item);
    core_->SetMoney(core_->money - price);
}

// What follows a house or vehicle becoming the current one: its caption in the profile, the
// dearest one's achievement, the message, the bars' maxima, and the row leaving the shop.
void PossessionsController::AssetBought(Asset& asset, SceneObject* caption, std::string_view dearest,
                                        std::string_view achievement) {
    const Language language = Platform().language;
    if (caption) caption->SetText(asset.AssetName(language));
    // Compares the content name, not the translated one, so the achievement does not depend on the
    // language.
    if (asset._name == dearest) core_->UnlockAchievement(achievement);
    core_->Message(core_->YouBought_LN.GetText() + " (" + LowerCase(asset.AssetName(language), language) + ")",
                   core_->Congratulations_LN.GetText(), core_->green);
    core_->SetMaxBars(asset._maxValue);
    asset.Bought();
}

void PossessionsController::BuyHouse(House& house, bool isGem) { BuyAsset(house, isGem, &PossessionsController::HouseBought); }

void PossessionsController::HouseBought(House& house) {
    selectedHouse = &house;
    kSelectedHouse.Set(*Platform().store, house._name);
    // The qualifier is needed because inside this class the plain name HouseBought means the
    // member function, not the event type. The current house is set and saved before the event
    // goes out.
    core_->Publish(lifelong::HouseBought{house._name});
    AssetBought(house, selectedHouseText, kCastle, kExpensiveHouse);
}

void PossessionsController::BuyVehicle(Vehicle& vehicle, bool isGem) { BuyAsset(vehicle, isGem, &PossessionsController::VehicleBought); }

void PossessionsController::VehicleBought(Vehicle& vehicle) {
    selectedCar = &vehicle;
    kSelectedCar.Set(*Platform().store, vehicle._name);
    AssetBought(vehicle, selectedCarText, kRocket, kExpensiveVehicle);
}

void PossessionsController::BuyRoom(Room& room, bool isGem) {
    core_->PlayClick();
    // A room already sold is just chosen again: no balance is checked or changed, whichever of its
    // two buttons was pressed.
    if (room.isSold()) {
        SelectRoom(room);
        room.Selected();
        return;
    }
    if (isGem) {
        // Both balance checks return before anything is changed, so a refused purchase leaves the
        // choice, the saved keys and the balance as they were.
        if (core_->gem < room.GemPrice()) return core_->Message(core_->HaveNotEnoughGem_LN.GetText());
        core_->SetGem(core_->gem - room.GemPrice());
    } else {
        if (core_->money < static_cast<float>(room._price)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
        core_->SetMoney(core_->money - static_cast<float>(room._price));
    }
    // SelectRoom has to come before Selected. It puts "Select" on the previously chosen row, which
    // can be this very row, and Selected then writes the final label and saves the number.
    SelectRoom(room);
    kRoomSold.Set(*Platform().store, room.ContentName(), "YES");
    room.Selected();
    core_->UnlockAchievement(kHouseDesigner);
}

void PossessionsController::SelectRoom(Room& room) {
    const RoomKind kind = KindOf(*this, room);
    // Passes the old number, so the assignment must follow the call. Going from kitchen 0 to
    // kitchen 2, UsedRoom resets the label of row 0 and shows the picture of row 2, and then the
    // number moves from 0 to 2.
    UsedRoom(room, kind.parent, kind.image, *kind.index);
    *kind.index = room._index;
}

void PossessionsController::UsedRoom(Room& room, SceneObject* parent, SceneObject* roomImage, std::uint8_t index) {
    // Here `index` is the room being left and `room` the one being taken. The label is reached by
    // position: the row's second child is the cash button, and that button's first child is the
    // price label. LayoutProblem in Room.cpp checks this arrangement.
    SceneObject* chosen = RoomRow(parent, index);
    SceneObject* button = chosen ? chosen->Child(std::size_t{1}) : nullptr;
    SceneObject* price = button ? button->Child(std::size_t{0}) : nullptr;
    if (price) price->SetText(Select_LN.GetText());
    ShowRoomPicture(roomImage, RoomRow(parent, room._index));
}

void PossessionsController::LoadSelectedVehicleAndHouse() {
    KeyValueStore& store = *Platform().store;
    const Language language = Platform().language;
    // Without a saved name the caption is left untouched, and so it is when the name matches no
    // vehicle on the screen. The house below follows the same rule.
    if (kSelectedCar.IsIn(store)) {
        Vehicle* vehicle = FirstNamed<Vehicle>(GetScreen(), kSelectedCar.Get(store));
        if (vehicle && selectedCarText) selectedCarText->SetText(vehicle->VehicleName(language));
    }
    if (kSelectedHouse.IsIn(store)) {
        House* house = FirstNamed<House>(GetScreen(), kSelectedHouse.Get(store));
        if (house && selectedHouseText) selectedHouseText->SetText(house->HouseName(language));
    }
}

void PossessionsController::LoadRoomsStep() {
    // The rows come first because the calls at the end take their pictures from the rows, which
    // LoadDatas fills.
    for (Room* room : GetScreen().All<Room>()) room->LoadDatas();
    KeyValueStore& store = *Platform().store;
    // These numbers tell a later SelectRoom which row to set back to "Select". With nothing saved
    // they are 0, so the first row of a kind supplies its picture.
    selectedLivingRoomIndex = static_cast<std::uint8_t>(kSelectedLivingRoom.Get(store));
    selectedBedroomIndex = static_cast<std::uint8_t>(kSelectedBedroom.Get(store));
    selectedKitchenIndex = static_cast<std::uint8_t>(kSelectedKitchen.Get(store));
    ShowRoomPicture(selectedLivingRoomImage, RoomRow(livingRoomsParent, selectedLivingRoomIndex));
    ShowRoomPicture(selectedBedroomImage, RoomRow(bedroomsParent, selectedBedroomIndex));
    ShowRoomPicture(selectedKitchenImage, RoomRow(kitchensParent, selectedKitchenIndex));
}

}  // namespace lifelong
