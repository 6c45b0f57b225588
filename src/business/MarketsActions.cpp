// The markets' row: shares and coins, their load steps (every share, then every coin) and the
// row actions their buttons and amount fields call with the row.
#include "business/MarketsActions.h"

#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "business/MarketsKeys.h"
#include "core/GameManager.h"
#include "core/LoadSteps.h"

namespace lifelong {

namespace {

void RegisterMarketsTypes(ComponentRegistry& registry) {
    CompanyStock::Register(registry);
    Cryptocurrency::Register(registry);
}

void AddMarketsLoadSteps(GameManager& manager) {
    AddLoadEveryStep<CompanyStock>(manager, LoadPhase::Stocks);
    AddLoadEveryStep<Cryptocurrency>(manager, LoadPhase::Cryptocurrencies);
}

// A row's button: its own handler reads the typed amount and asks the controller to trade it.
template <class Entry>
ActionDecl RowHandler(void (IStockMarket::*handler)(std::int16_t)) {
    return {{{ArgKind::Object, std::string(Entry::kTypeName)}},
            [handler](Component&, const std::vector<BindingArg>& args, SceneObject&) {
                if (Entry* entry = ArgComponent<Entry>(args, 0)) (entry->*handler)(0);
            }};
}

// The end of an edit of a share's or a coin's amount field.
void ShowTempPriceOf(const std::vector<BindingArg>& args) {
    SceneObject* row = ArgObject(args, 0);
    if (!row) return;
    if (auto* stock = row->GetComponent<CompanyStock>()) return stock->ShowTempPrice();
    if (auto* crypto = row->GetComponent<Cryptocurrency>()) crypto->ShowTempPrice();
}

void RegisterMarketsActions(ComponentType& type) {
    auto& m = type.methods;
    m["BuyStock"] = RowHandler<CompanyStock>(&IStockMarket::BuyStock);
    m["SellStock"] = RowHandler<CompanyStock>(&IStockMarket::SellStock);
    m["BuyCrypto"] = RowHandler<Cryptocurrency>(&IStockMarket::BuyStock);
    m["SellCrypto"] = RowHandler<Cryptocurrency>(&IStockMarket::SellStock);
    m["ShowTempPrice"] = {{{ArgKind::Object, {}}},
                          [](Component&, const std::vector<BindingArg>& args, SceneObject&) { ShowTempPriceOf(args); }};
}

}  // namespace

Subsystem MarketsSubsystem() {
    return {"markets", RegisterMarketsTypes, AddMarketsLoadSteps, RegisterMarketsActions, MarketsSavedKeys};
}

}  // namespace lifelong
