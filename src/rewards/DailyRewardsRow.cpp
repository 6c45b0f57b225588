// The daily rewards' row: the controller and its slots, the start-up step that shows every
// slot, and their keys. The controller's own actions (the day check, a slot taken) are its own.
#include "rewards/DailyRewardsRow.h"

#include "rewards/DailyReward.h"
#include "rewards/DailyRewardsKeys.h"
#include "rewards/Reward.h"

namespace lifelong {

namespace {

void RegisterDailyRewardsTypes(ComponentRegistry& registry) {
    DailyReward::Register(registry);
    Reward::Register(registry);
}

}  // namespace

Subsystem DailyRewardsSubsystem() {
    return {
        .name = "dailyRewards",
        .registerTypes = RegisterDailyRewardsTypes,
        .loadSteps = {{.name = "rewards", .after = "vacations", .run = RunOn(&DailyReward::LoadSlotsStep)}},
        .savedKeys = DailyRewardsSavedKeys(),
    };
}

}  // namespace lifelong
