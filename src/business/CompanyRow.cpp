// The company's row: its controller (the company panel itself), its load step, its actions, the
// delivery's video, the achievement of a founding and its keys.
#include "business/CompanyRow.h"

#include "business/CompanyKeys.h"
#include "business/CompanyManager.h"

namespace lifelong {

Subsystem CompanySubsystem() {
    using C = CompanyManager;
    return {
        .name = "company",
        .registerTypes = C::Register,
        .controller = C::kTypeName,
        .actions = {{"UnlockCompanyCash", Bind(&C::UnlockCompanyCash)},
                    {"UnlockCompanyGem", Bind(&C::UnlockCompanyGem)},
                    {"BuyProducts", Bind(&C::BuyProducts)},
                    {"DeliverWith", Bind(&C::DeliverWith)},
                    {"SellProducts", Bind(&C::SellProducts)},
                    {"UpgradeCompany", Bind(&C::UpgradeCompany)}},
        .loadSteps = {{.name = "company", .after = "pets", .run = RunOn(&C::LoadCompanyStep)}},
        .adGrants = {Grant("DeliveryAd", &C::DeliverForVideo)},
        .achievements = {C::kBusinessOwner},
        .savedKeys = CompanySavedKeys(),
    };
}

}  // namespace lifelong
