// The campaigns' row: the `Campaign` type, the controller's list of campaigns, its promo-code
// field and the action of its apply button.
#include "rewards/CampaignsActions.h"

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "rewards/Campaign.h"
#include "rewards/DailyRewardsKeys.h"

namespace lifelong {

namespace {

// Adds campaigns and promo codes to the game controller: the `Campaign` type, the controller's
// list of campaigns, and the code field with the action that applies it.
void RegisterCampaignsTypes(ComponentRegistry& registry) { Campaign::Register(registry); }

void AddCampaignsLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddFirstLoadSchedule([gm] {
        // Emptied first, so running the step again does not list a campaign twice. The pointers
        // are borrowed from the screen's objects.
        gm->campaigns.clear();
        for (Campaign* campaign : gm->GetScreen().All<Campaign>()) gm->campaigns.push_back(campaign);
    });
}

void RegisterCampaignsActions(ComponentType& type) {
    using G = GameManager;
    type.fields.push_back(ObjectField("codeInput", &G::codeInput));
    // Declares one string argument, which is the one read at index 0 below.
    type.methods["ApplyPromoCode"] = {{{ArgKind::String, {}}},
                                      [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                                          static_cast<G&>(c).ApplyPromoCode(ArgString(args, 0));
                                      }};
    // Moved out before the new check takes its place, then run first, so the controller's earlier
    // rules still hold.
    auto previous = std::move(type.check);
    type.check = [previous](const Component& c) -> std::optional<FieldProblem> {
        if (previous) {
            if (auto problem = previous(c)) return problem;
        }
        const auto& manager = static_cast<const G&>(c);
        // Only a field that is set is tested; a null one passes here.
        if (manager.codeInput && !manager.codeInput->input) return FieldProblem{"codeInput", "is not a text field"};
        return std::nullopt;
    };
}

}  // namespace

Subsystem CampaignsSubsystem() {
    return {"campaigns", RegisterCampaignsTypes, AddCampaignsLoadSteps, RegisterCampaignsActions, CampaignsSavedKeys};
}

}  // namespace lifelong
