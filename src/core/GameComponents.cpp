// The table of subsystems: a new subsystem adds its row here and keeps everything else in its
// own folder.
#include "core/GameComponents.h"

#include "business/CompanyActions.h"
#include "business/DiceActions.h"
#include "business/SocialMediaActions.h"
#include "business/MarketsActions.h"
#include "career/CareerActions.h"
#include "career/HobbiesActions.h"
#include "career/PossessionsActions.h"
#include "career/TravelActions.h"
#include "core/BackupActions.h"
#include "core/CoreActions.h"
#include "core/GameManager.h"
#include "family/ChildrenActions.h"
#include "family/PeopleActions.h"
#include "family/PetsActions.h"
#include "player/LifeStoryActions.h"
#include "player/PlayerActions.h"
#include "rewards/AdsActions.h"
#include "rewards/CampaignsActions.h"
#include "rewards/DailyRewardsActions.h"
#include "rewards/RewardsActions.h"

namespace lifelong {

// Keeps the list of rows in a function-local static, and turns such a list into a
// ComponentRegistry. GameComponents() asks GameSubsystems() for the rows, passes them to
// ComponentsOf() and holds the result in a static of its own, so later calls return the same
// registry by reference. ComponentsOf() takes the rows as a parameter and returns by value, so a
// different list gives a separate registry.
const std::vector<Subsystem>& GameSubsystems() {
    static const std::vector<Subsystem> subsystems = {
        CoreSubsystem(),
        PlayerSubsystem(),
        CareerSubsystem(),
        TravelSubsystem(),
        PossessionsSubsystem(),
        HobbiesSubsystem(),
        MarketsSubsystem(),
        RewardsSubsystem(),
        CompanySubsystem(),
        SocialMediaSubsystem(),
        DiceSubsystem(),
        PeopleSubsystem(),
        ChildrenSubsystem(),
        PetsSubsystem(),
        AdsSubsystem(),
        DailyRewardsSubsystem(),
        CampaignsSubsystem(),
        LifeStorySubsystem(),
        BackupSubsystem(),
    };
    return subsystems;
}

ComponentRegistry ComponentsOf(const std::vector<Subsystem>& subsystems) {
    ComponentRegistry registry;
    GameManager::Register(registry, subsystems);
    for (const Subsystem& subsystem : subsystems) {
        if (subsystem.registerTypes) subsystem.registerTypes(registry);
    }
    return registry;
}

const ComponentRegistry& GameComponents() {
    // The initialiser runs on the first call only, even if several threads arrive together, and
    // builds the row list on the way when nothing has asked for it before.
    static const ComponentRegistry registry = ComponentsOf(GameSubsystems());
    return registry;
}

}  // namespace lifelong
