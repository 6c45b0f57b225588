// The possessions: houses and vehicles bought with money or gems (the current one shown in the
// profile), rooms bought once and then chosen, and the current ones brought back at start-up.
#pragma once

#include <cstdint>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class Asset;
class GameManager;
class House;
class Room;
class Vehicle;

class PossessionsController : public Component {
public:
    static constexpr std::string_view kTypeName = "PossessionsController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The dearest house and vehicle by their content names; buying one earns its achievement.
    static constexpr std::string_view kCastle = "Castle";
    static constexpr std::string_view kRocket = "Rocket";
    // The achievements the possessions earn by name.
    static constexpr std::string_view kHouseDesigner = "house_designer";      // a room bought
    static constexpr std::string_view kExpensiveHouse = "expensive_house";    // the Castle bought
    static constexpr std::string_view kExpensiveVehicle = "expensive_vehicle";  // the Rocket bought

    void BuyHouse(House& house, bool isGem);
    void BuyVehicle(Vehicle& vehicle, bool isGem);
    void BuyRoom(Room& room, bool isGem);
    void LoadSelectedVehicleAndHouse();
    void LoadRoomsStep();

    SceneObject *selectedHouseText = nullptr, *selectedCarText = nullptr;
    House* selectedHouse = nullptr;
    Vehicle* selectedCar = nullptr;
    SceneObject *selectedLivingRoomImage = nullptr, *selectedBedroomImage = nullptr, *selectedKitchenImage = nullptr;
    SceneObject *livingRoomsParent = nullptr, *bedroomsParent = nullptr, *kitchensParent = nullptr;
    std::uint8_t selectedLivingRoomIndex = 0, selectedBedroomIndex = 0, selectedKitchenIndex = 0;
    DynamicText Select_LN, Selected_LN;

private:
    template <class Item>
    void BuyAsset(Item& item, bool isGem, void (PossessionsController::*bought)(Item&));
    void HouseBought(House& house);
    void VehicleBought(Vehicle& vehicle);
    void AssetBought(Asset& asset, SceneObject* caption, std::string_view dearest, std::string_view achievement);
    void UsedRoom(Room& room, SceneObject* parent, SceneObject* roomImage, std::uint8_t index);
    void SelectRoom(Room& room);

    GameManager* core_ = nullptr;
};

}  // namespace lifelong
