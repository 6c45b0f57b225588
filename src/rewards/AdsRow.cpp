// The ads' row: the ad buttons' manager, the bonus item and the bonus pop-up's controller (its
// timer starts at its first load), and the money bonus's video.
#include "rewards/AdsRow.h"

#include "rewards/AdManager.h"
#include "rewards/BonusController.h"
#include "rewards/BonusObject.h"

namespace lifelong {

namespace {

void RegisterAdsTypes(ComponentRegistry& registry) {
    AdManager::Register(registry);
    BonusObject::Register(registry);
    BonusController::Register(registry);
}

}  // namespace

Subsystem AdsSubsystem() {
    return {
        .name = "ads",
        .registerTypes = RegisterAdsTypes,
        .adGrants = {Grant("BonusAd", &BonusController::BonusCollected)},
        .savedKeys = NoSavedKeys,
    };
}

}  // namespace lifelong
