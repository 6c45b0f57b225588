// A vehicle of the shop: bought once, it raises every need bar's maximum and becomes the player's current vehicle.
#pragma once

#include "career/Asset.h"

namespace lifelong {

class Vehicle : public Asset {
public:
    static constexpr std::string_view kTypeName = "Vehicle";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    std::string VehicleName(Language language) const { return AssetName(language); }

protected:
    const SavedStringPattern& BoughtKey() const override;
};

}  // namespace lifelong
