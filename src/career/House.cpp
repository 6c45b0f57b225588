// The house row's type: its buttons call BuyHouse, its purchase is saved under its name.
#include "career/House.h"

#include "career/PossessionsKeys.h"

namespace lifelong {

void House::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<House>(); });
    RegisterAsset(type, "BuyHouse");
}

const SavedStringPattern& House::BoughtKey() const { return kHouseBought; }

}  // namespace lifelong
