// The campaigns' row: the `Campaign` type, the promo codes' controller, its apply action and
// the codes' marks.
#include "rewards/CampaignsRow.h"

#include "rewards/Campaign.h"
#include "rewards/DailyRewardsKeys.h"
#include "rewards/PromoCodes.h"

namespace lifelong {

namespace {

void RegisterCampaignsTypes(ComponentRegistry& registry) {
    Campaign::Register(registry);
    PromoCodes::Register(registry);
}

}  // namespace

Subsystem CampaignsSubsystem() {
    return {
        .name = "campaigns",
        .registerTypes = RegisterCampaignsTypes,
        .controller = PromoCodes::kTypeName,
        .actions = {{"ApplyPromoCode", Bind(&PromoCodes::ApplyPromoCode)}},
        .savedKeys = CampaignsSavedKeys(),
    };
}

}  // namespace lifelong
