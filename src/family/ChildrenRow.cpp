// The children's row: their controller, the step that brings the children back into the
// people list, the baby and new-life actions, the newborn's achievement and their keys.
#include "family/ChildrenRow.h"

#include "family/ChildrenController.h"
#include "family/ChildrenKeys.h"

namespace lifelong {

Subsystem ChildrenSubsystem() {
    using C = ChildrenController;
    return {
        .name = "children",
        .registerTypes = C::Register,
        .controller = C::kTypeName,
        .actions = {{"HaveBaby", Bind(&C::HaveBaby)},
                    {"BabySave", Bind(&C::BabySave)},
                    {"StartNewLife", Bind(&C::StartNewLife)},
                    {"FillChildrenList", Bind(&C::FillChildrenList)},
                    {"StartNewLifeAsChild", Bind(&C::StartNewLifeAsChild)}},
        .loadSteps = {{.name = "children", .after = "jobs", .run = RunOn(&C::LoadChildrenStep)}},
        .subscriptions = {On<PlayerNamed>(&C::PlayerNamed)},
        .achievements = {C::kChildAchievement},
        .savedKeys = ChildrenSavedKeys(),
    };
}

}  // namespace lifelong
