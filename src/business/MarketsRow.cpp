// The markets' row: shares, coins and their controller, their load steps (every share, then
// every coin), the row actions their buttons and amount fields call, and their keys.
#include "business/MarketsRow.h"

#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "business/MarketsController.h"
#include "business/MarketsKeys.h"

namespace lifelong {

namespace {

void RegisterMarketsTypes(ComponentRegistry& registry) {
    CompanyStock::Register(registry);
    Cryptocurrency::Register(registry);
    MarketsController::Register(registry);
}

}  // namespace

Subsystem MarketsSubsystem() {
    using M = MarketsController;
    return {
        .name = "markets",
        .registerTypes = RegisterMarketsTypes,
        .controller = M::kTypeName,
        .actions = {{"BuyStock", Bind(&M::BuyStock)},
                    {"SellStock", Bind(&M::SellStock)},
                    {"BuyCrypto", Bind(&M::BuyCrypto)},
                    {"SellCrypto", Bind(&M::SellCrypto)},
                    {"ShowTempPrice", Bind(&M::ShowTempPrice)}},
        .loadSteps = {{.name = "stocks", .after = "selectedVehicleAndHouse", .run = LoadEvery<CompanyStock>()},
                      {.name = "cryptocurrencies", .after = "stocks", .run = LoadEvery<Cryptocurrency>()}},
        .savedKeys = MarketsSavedKeys(),
    };
}

}  // namespace lifelong
