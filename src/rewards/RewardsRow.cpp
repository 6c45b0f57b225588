// The rewards' row: the game services, their screens and achievements, the rewarded break's
// view; the rating prompt's schedule, its answers, and what the services hear of the game.
#include "rewards/RewardsRow.h"

#include "rewards/Achievement.h"
#include "rewards/GameServicesManager.h"
#include "rewards/RewardedBreakView.h"
#include "rewards/RewardsKeys.h"
#include "rewards/ServicesScreens.h"

namespace lifelong {

namespace {

void RegisterRewardsTypes(ComponentRegistry& registry) {
    GameServicesManager::Register(registry);
    ServicesScreens::Register(registry);
    Achievement::Register(registry);
    RewardedBreakView::Register(registry);
}

// Opening an address: its argument must be a web address.
ActionDecl OpenUrlAction() {
    ActionDecl decl = Bind(&GameServicesManager::OpenURL);
    decl.params[0].names = NamedIn::WebAddress;
    return decl;
}

}  // namespace

Subsystem RewardsSubsystem() {
    using G = GameServicesManager;
    return {
        .name = "rewards",
        .registerTypes = RegisterRewardsTypes,
        .controller = G::kTypeName,
        .actions = {{"RateUs", Bind(&G::RateUs)}, {"OpenURL", OpenUrlAction()}},
        .loadSteps = {{.name = "ratingPrompt", .after = "profile", .run = RunOn(&G::ScheduleRatingStep)}},
        .subscriptions = {On<LevelReached>(&G::LevelReached), On<AchievementEarned>(&G::AchievementEarned),
                          On<CountReached>(&G::CountReached), On<PlayerNamed>(&G::PlayerNamed)},
        .savedKeys = RewardsSavedKeys(),
    };
}

}  // namespace lifelong
