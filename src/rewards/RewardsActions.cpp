// The rewards subsystem's row: its types, schedules, load steps and controller actions.
#include "rewards/RewardsActions.h"

#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "platform/Screen.h"
#include "rewards/Achievement.h"
#include "rewards/GameServicesManager.h"
#include "rewards/RewardedBreakView.h"
#include "rewards/RewardsKeys.h"
#include "rewards/ServicesScreens.h"

namespace lifelong {

namespace {

// Supplies the functions that plug the rewards into the game: one registers the component types,
// one adds the timed work and one adds the controller's methods. RewardsSubsystem bundles them
// with the saved keys. The schedules and methods all end in calls on the GameManager.
void RegisterRewardsTypes(ComponentRegistry& registry) {
    GameServicesManager::Register(registry);
    ServicesScreens::Register(registry);
    Achievement::Register(registry);
    RewardedBreakView::Register(registry);
}

void AddRewardsLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    // Both lambdas copy the pointer, not a reference to this function's local, so they still work
    // after it returns; the manager has to outlive the schedule.
    manager.AddFirstLoadSchedule([gm] { gm->Platform().scheduler->CallRepeating(10, 10, [gm] { gm->SendMoneyToLeaderboard(); }); });
    manager.AddLoadStep(LoadPhase::RatingPrompt, [gm] {
        // The answer is read when the step runs, and not again here when the delayed call fires.
        if (kIsRated.Get(*gm->Platform().store) == "NO") {
            gm->Platform().scheduler->CallOnce(90, [gm] { gm->RateUsPanel(); });
        }
    });
}

void RegisterRewardsActions(ComponentType& type) {
    auto& m = type.methods;
    m["RateUs"] = {{{ArgKind::Bool, {}}}, [](Component& c, const auto& args, SceneObject&) {
                       // A missing argument, or one that is not a bool, counts as not agreed.
                       const bool* agreed = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
                       static_cast<GameManager&>(c).RateUs(agreed && *agreed);
                   }};
    m["OpenURL"] = {{{ArgKind::String, {}}}, [](Component& c, const auto& args, SceneObject&) {
                        static_cast<GameManager&>(c).OpenURL(ArgString(args, 0));
                    }};
}

}  // namespace

Subsystem RewardsSubsystem() { return {"rewards", RegisterRewardsTypes, AddRewardsLoadSteps, RegisterRewardsActions, RewardsSavedKeys}; }

}  // namespace lifelong
