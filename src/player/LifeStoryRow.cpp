// The life story's row: its type (it reads its history and starts its minute's timer at its
// first load, so there is no load step), what it hears of the rest of the game, and its keys.
#include "player/LifeStoryRow.h"

#include "player/LifeStory.h"
#include "player/LifeStoryKeys.h"

namespace lifelong {

Subsystem LifeStorySubsystem() {
    using S = LifeStory;
    return {
        .name = "lifeStory",
        .registerTypes = S::Register,
        .subscriptions = {On<MoneyEarned>(&S::MoneyEarned), On<ShiftWorked>(&S::ShiftWorked),
                          On<TripTaken>(&S::TripTaken), On<LevelReached>(&S::LevelReached),
                          On<HouseBought>(&S::HouseBought), On<Married>(&S::Married), On<ChildBorn>(&S::ChildBorn),
                          On<CompanyFounded>(&S::CompanyFounded), On<FollowersChanged>(&S::FollowersChanged)},
        .savedKeys = LifeStorySavedKeys(),
    };
}

}  // namespace lifelong
