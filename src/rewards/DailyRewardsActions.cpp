// The daily rewards' row: the controller and its slots, the start-up step that shows every slot,
// and the controller's texts of the slots.
#include "rewards/DailyRewardsActions.h"

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardsKeys.h"
#include "rewards/Reward.h"

namespace lifelong {

namespace {

void RegisterDailyRewardsTypes(ComponentRegistry& registry) {
    DailyReward::Register(registry);
    Reward::Register(registry);
}

void AddDailyRewardsLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(LoadPhase::Rewards, [gm] {
        for (Reward* slot : gm->GetScreen().All<Reward>()) slot->LoadDatas();
    });
}

void RegisterDailyRewardsActions(ComponentType& type) {
    using G = GameManager;
    for (FieldDecl& field : std::vector<FieldDecl>{TextsField("DailyRewardCollected_LN", &G::DailyRewardCollected_LN),
                                                   TextsField("Collect_LN", &G::Collect_LN),
                                                   TextsField("Collected_LN", &G::Collected_LN)}) {
        type.fields.push_back(std::move(field));
    }
}

}  // namespace

Subsystem DailyRewardsSubsystem() {
    return {"dailyRewards", RegisterDailyRewardsTypes, AddDailyRewardsLoadSteps, RegisterDailyRewardsActions,
            DailyRewardsSavedKeys};
}

}  // namespace lifelong
