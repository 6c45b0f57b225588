// Trades: every refused one says the same, that the amount is not one that can be traded.
#include "business/MarketsController.h"

#include <limits>

#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "core/GameManager.h"

namespace lifelong {

void MarketsController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<MarketsController>(); });
    type.single = true;
    type.controllers = {ControllerField(&MarketsController::core_)};
}

void MarketsController::BuyStock(CompanyStock& row) { row.BuyStock(0); }
void MarketsController::SellStock(CompanyStock& row) { row.SellStock(0); }
void MarketsController::BuyCrypto(Cryptocurrency& row) { row.BuyStock(0); }
void MarketsController::SellCrypto(Cryptocurrency& row) { row.SellStock(0); }

// The end of an edit of a share's or a coin's amount field.
void MarketsController::ShowTempPrice(SceneObject* row) {
    if (!row) return;
    if (auto* stock = row->GetComponent<CompanyStock>()) return stock->ShowTempPrice();
    if (auto* crypto = row->GetComponent<Cryptocurrency>()) crypto->ShowTempPrice();
}

void MarketsController::Buy(MarketEntry& entry, std::int16_t amount) {
    core_->PlayClick();
    if (amount < 1) return core_->RefuseTypedValue();
    const std::int32_t cost = entry.Cost(amount);
    if (!(core_->money >= static_cast<float>(cost))) return core_->RefuseTypedValue();
    // Holdings past 32 bits would wrap to a debt.
    if (entry._stock > std::numeric_limits<std::int32_t>::max() - amount) return core_->RefuseTypedValue();
    core_->SetMoney(core_->money - static_cast<float>(cost));
    entry.StockBought(amount);
}

void MarketsController::Sell(MarketEntry& entry, std::int16_t amount) {
    core_->PlayClick();
    if (amount < 1) return core_->RefuseTypedValue();
    if (entry._stock < amount) return core_->RefuseTypedValue();
    core_->SetMoney(core_->money + static_cast<float>(entry.Cost(amount)));
    entry.StockSold(amount);
}

}  // namespace lifelong
