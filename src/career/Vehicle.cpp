// The vehicle row's type: its buttons call BuyVehicle, its purchase is saved under its name.
#include "career/Vehicle.h"

#include "career/PossessionsKeys.h"

namespace lifelong {

void Vehicle::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Vehicle>(); });
    RegisterAsset(type, "BuyVehicle");
}

const SavedStringPattern& Vehicle::BoughtKey() const { return kVehicleBought; }

}  // namespace lifelong
