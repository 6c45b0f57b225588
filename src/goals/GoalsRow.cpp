// The goals' row: the `Goal` type and the card's controller (which reads the ladder at its first
// load, so it has no load step), its two buttons, the events that reach goals, and its keys.
#include "goals/GoalsRow.h"

#include "goals/Goal.h"
#include "goals/GoalsController.h"
#include "goals/GoalsKeys.h"

namespace lifelong {

namespace {

void RegisterGoalsTypes(ComponentRegistry& registry) {
    Goal::Register(registry);
    GoalsController::Register(registry);
}

}  // namespace

Subsystem GoalsSubsystem() {
    using C = GoalsController;
    return {
        .name = "goals",
        .registerTypes = RegisterGoalsTypes,
        .controller = C::kTypeName,
        .actions = {{"ShowGoal", Bind(&C::ShowGoal)}, {"FoldGoals", Bind(&C::FoldGoals)}},
        .subscriptions = {On<ShiftWorked>(&C::Heard), On<MoneyEarned>(&C::Heard), On<TripTaken>(&C::Heard),
                          On<HouseBought>(&C::Heard), On<Married>(&C::Heard), On<ChildBorn>(&C::Heard),
                          On<CompanyFounded>(&C::Heard), On<LevelReached>(&C::Heard), On<AchievementEarned>(&C::Heard)},
        .savedKeys = GoalsSavedKeys(),
    };
}

}  // namespace lifelong
