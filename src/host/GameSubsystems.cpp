// The composition root: a new subsystem adds its row here and keeps everything else in its own
// folders (src/<subsystem>/, content/<subsystem>/).
#include "host/GameSubsystems.h"

#include "business/CompanyRow.h"
#include "business/DiceRow.h"
#include "business/MarketsRow.h"
#include "business/SocialMediaRow.h"
#include "career/CareerRow.h"
#include "career/HobbiesRow.h"
#include "career/PossessionsRow.h"
#include "career/TravelRow.h"
#include "core/Components.h"
#include "core/CoreRow.h"
#include "family/ChildrenRow.h"
#include "family/PeopleRow.h"
#include "family/PetsRow.h"
#include "goals/GoalsRow.h"
#include "player/BackupRow.h"
#include "player/LifeStoryRow.h"
#include "player/NeedsRow.h"
#include "player/PlayerRow.h"
#include "player/XpBoosterRow.h"
#include "rewards/AdsRow.h"
#include "rewards/CampaignsRow.h"
#include "rewards/DailyRewardsRow.h"
#include "rewards/RewardsRow.h"
#include "rewards/WorldBoardsRow.h"

namespace lifelong {

// Builds the list of subsystem rows on the first call and derives the component registry from it.
// Both live in function-local statics, so later calls return the same objects by reference and
// callers may keep those references while the program runs. The order of the rows is the order of
// registration, so moving a row changes more than the layout of the list.
const std::vector<Subsystem>& GameSubsystems() {
    static const std::vector<Subsystem> rows = {
        CoreSubsystem(),
        PlayerSubsystem(),
        NeedsSubsystem(),
        XpBoosterSubsystem(),
        CareerSubsystem(),
        TravelSubsystem(),
        PossessionsSubsystem(),
        HobbiesSubsystem(),
        MarketsSubsystem(),
        RewardsSubsystem(),
        WorldBoardsSubsystem(),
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
        GoalsSubsystem(),
    };
    return rows;
}

const ComponentRegistry& GameComponents() {
    // The first call here also fills the table if nothing has asked for it yet. The table is
    // complete before the registry is, so at exit the registry is destroyed first. GameHost holds
    // the registry by reference, which is why it must be a static and not a value built for each
    // call.
    static const ComponentRegistry registry = ComponentsOf(GameSubsystems());
    return registry;
}

}  // namespace lifelong
