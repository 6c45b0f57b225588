// A house of the shop: bought once, it raises every need bar's maximum and becomes the player's current house.
#pragma once

#include "career/Asset.h"

namespace lifelong {

class House : public Asset {
public:
    static constexpr std::string_view kTypeName = "House";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    std::string HouseName(Language language) const { return AssetName(language); }

protected:
    const SavedStringPattern& BoughtKey() const override;
};

}  // namespace lifelong
