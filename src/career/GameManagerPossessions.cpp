// GameManager's possessions: buying houses and vehicles with money or gems, buying and choosing
// rooms, and bringing back the current house, vehicle and rooms at start-up.
#include "career/House.h"
#include "career/PossessionsKeys.h"
#include "career/Room.h"
#include "career/Vehicle.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"
#include "player/LifeStory.h"
#include "rewards/AchievementNames.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

namespace {

// The dearest house and vehicle by their content names; buying one earns its achievement.
constexpr std::string_view kCastle = "Castle";
constexpr std::string_view kRocket = "Rocket";

// The kind's container, picture and chosen number, as the choice of one kind moves.
struct RoomKind {
    SceneObject* parent;
    SceneObject* image;
    std::uint8_t* index;
};

RoomKind KindOf(GameManager& manager, const Room& room) {
    switch (room.chooseType) {
        case Room::_types::Bedroom: return {manager.bedroomsParent, manager.selectedBedroomImage, &manager.selectedBedroomIndex};
        case Room::_types::Kitchen: return {manager.kitchensParent, manager.selectedKitchenImage, &manager.selectedKitchenIndex};
        case Room::_types::LivingRoom: break;
    }
    return {manager.livingRoomsParent, manager.selectedLivingRoomImage, &manager.selectedLivingRoomIndex};
}

// Row `index` of a kind's container; none for a number no row has (a saved number of a room
// the content no longer has).
SceneObject* RoomRow(SceneObject* parent, std::size_t index) {
    return parent && index < parent->ChildCount() ? parent->Child(index) : nullptr;
}

void ShowRoomPicture(SceneObject* roomImage, SceneObject* row) {
    SceneObject* picture = row ? row->Child(std::size_t{0}) : nullptr;
    if (roomImage && picture && picture->image) roomImage->SetPicture(picture->image->picture);
}

template <class Item>
Item* FirstNamed(Screen& screen, const std::string& name) {
    for (Item* item : screen.All<Item>()) {
        if (item->_name == name) return item;
    }
    return nullptr;
}

// A house's or vehicle's purchase: with gems or money, `bought` before the price is paid; too
// little of either is a warning.
template <class Item>
void BuyAsset(GameManager& manager, Item& item, bool isGem, void (GameManager::*bought)(Item&)) {
    manager.PlayClick();
    if (isGem) {
        if (!(manager.gem >= item.GemPrice())) return manager.Message(manager.HaveNotEnoughGem_LN.GetText());
        (manager.*bought)(item);
        manager.SetGem(manager.gem - item.GemPrice());
        return;
    }
    const float price = static_cast<float>(item._price);
    if (!(manager.money >= price)) return manager.Message(manager.HaveNotEnoughMoney_LN.GetText());
    (manager.*bought)(item);
    manager.SetMoney(manager.money - price);
}

// What follows a house or vehicle becoming the current one: its caption in the profile, the
// dearest one's achievement, the message, the bars' maxima, and the row leaving the shop.
void AssetBought(GameManager& manager, Asset& asset, SceneObject* caption, std::string_view dearest,
                 std::string_view achievement) {
    const Language language = manager.Platform().language;
    if (caption) caption->SetText(asset.AssetName(language));
    if (asset._name == dearest && manager.gameServices) manager.gameServices->UnlockAchievement(achievement);
    manager.Message(manager.YouBought_LN.GetText() + " (" + LowerCase(asset.AssetName(language), language) + ")",
                    manager.Congratulations_LN.GetText(), manager.green);
    manager.SetMaxBars(asset._maxValue);
    asset.Bought();
}

}  // namespace

void GameManager::BuyHouse(House& house, bool isGem) { BuyAsset(*this, house, isGem, &GameManager::HouseBought); }

void GameManager::HouseBought(House& house) {
    selectedHouse = &house;
    kSelectedHouse.Set(*Platform().store, house._name);
    LifeStory::Reached(*this, MilestoneKind::House);
    AssetBought(*this, house, selectedHouseText, kCastle, achievement::kExpensiveHouse);
}

void GameManager::BuyVehicle(Vehicle& vehicle, bool isGem) {
    BuyAsset(*this, vehicle, isGem, &GameManager::VehicleBought);
}

void GameManager::VehicleBought(Vehicle& vehicle) {
    selectedCar = &vehicle;
    kSelectedCar.Set(*Platform().store, vehicle._name);
    AssetBought(*this, vehicle, selectedCarText, kRocket, achievement::kExpensiveVehicle);
}

void GameManager::BuyRoom(Room& room, bool isGem) {
    PlayClick();
    if (room.isSold()) {
        SelectRoom(room);
        room.Selected();
        return;
    }
    if (isGem) {
        if (gem < room.GemPrice()) return Message(HaveNotEnoughGem_LN.GetText());
        SetGem(gem - room.GemPrice());
    } else {
        if (money < static_cast<float>(room._price)) return Message(HaveNotEnoughMoney_LN.GetText());
        SetMoney(money - static_cast<float>(room._price));
    }
    SelectRoom(room);
    kRoomSold.Set(*Platform().store, room.ContentName(), "YES");
    room.Selected();
    if (gameServices) gameServices->UnlockAchievement(achievement::kHouseDesigner);
}

void GameManager::SelectRoom(Room& room) {
    const RoomKind kind = KindOf(*this, room);
    UsedRoom(room, kind.parent, kind.image, *kind.index);
    *kind.index = room._index;
}

void GameManager::UsedRoom(Room& room, SceneObject* parent, SceneObject* roomImage, std::uint8_t index) {
    SceneObject* chosen = RoomRow(parent, index);
    SceneObject* button = chosen ? chosen->Child(std::size_t{1}) : nullptr;
    SceneObject* price = button ? button->Child(std::size_t{0}) : nullptr;
    if (price) price->SetText(Select_LN.GetText());
    ShowRoomPicture(roomImage, RoomRow(parent, room._index));
}

void GameManager::LoadSelectedVehicleAndHouse() {
    KeyValueStore& store = *Platform().store;
    const Language language = Platform().language;
    if (kSelectedCar.IsIn(store)) {
        Vehicle* vehicle = FirstNamed<Vehicle>(GetScreen(), kSelectedCar.Get(store));
        if (vehicle && selectedCarText) selectedCarText->SetText(vehicle->VehicleName(language));
    }
    if (kSelectedHouse.IsIn(store)) {
        House* house = FirstNamed<House>(GetScreen(), kSelectedHouse.Get(store));
        if (house && selectedHouseText) selectedHouseText->SetText(house->HouseName(language));
    }
}

void GameManager::LoadSelectedRooms() {
    KeyValueStore& store = *Platform().store;
    selectedLivingRoomIndex = static_cast<std::uint8_t>(kSelectedLivingRoom.Get(store));
    selectedBedroomIndex = static_cast<std::uint8_t>(kSelectedBedroom.Get(store));
    selectedKitchenIndex = static_cast<std::uint8_t>(kSelectedKitchen.Get(store));
    ShowRoomPicture(selectedLivingRoomImage, RoomRow(livingRoomsParent, selectedLivingRoomIndex));
    ShowRoomPicture(selectedBedroomImage, RoomRow(bedroomsParent, selectedBedroomIndex));
    ShowRoomPicture(selectedKitchenImage, RoomRow(kitchensParent, selectedKitchenIndex));
}

}  // namespace lifelong
