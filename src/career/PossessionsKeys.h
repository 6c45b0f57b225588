// Saved keys of houses, vehicles and rooms: what is owned, the current house and vehicle, the
// rooms sold and the room chosen of each kind.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

// A house or vehicle bought is "YES" under its own bare name.
inline constexpr SavedStringPattern kHouseBought{.kind = "House", .prefix = "", .suffix = "", .defaultValue = "NO"};
inline constexpr SavedStringPattern kVehicleBought{.kind = "Vehicle", .prefix = "", .suffix = "", .defaultValue = "NO"};

// The name of the house and the vehicle bought last; only their presence and an exact match count.
inline constexpr SavedString kSelectedHouse{"selectedHouse", "-"};
inline constexpr SavedString kSelectedCar{"selectedCar", "-"};

// A room's content name is its kind and number ("Kitchen2"), so kitchen 2 is sold under "isKitchen2Sold".
inline constexpr SavedStringPattern kRoomSold{.kind = "Room", .prefix = "is", .suffix = "Sold", .defaultValue = "NO"};

// The number of the chosen room of each kind.
inline constexpr SavedInt kSelectedLivingRoom{"selectedLivingRoom", 0};
inline constexpr SavedInt kSelectedBedroom{"selectedBedroom", 0};
inline constexpr SavedInt kSelectedKitchen{"selectedKitchen", 0};

inline std::span<const SavedKeyDecl> PossessionsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kHouseBought.Declared("possessions"),        kVehicleBought.Declared("possessions"),
        kSelectedHouse.Declared("possessions"),      kSelectedCar.Declared("possessions"),
        kRoomSold.Declared("possessions"),           kSelectedLivingRoom.Declared("possessions"),
        kSelectedBedroom.Declared("possessions"),    kSelectedKitchen.Declared("possessions"),
    };
    return kKeys;
}

}  // namespace lifelong
