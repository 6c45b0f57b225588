// GameManager's trades on the market panel: buying and selling shares and coins at their
// current price, with no fee and no spread.
#include <limits>

#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "core/GameManager.h"

namespace lifelong {

namespace {

// Every refused trade says the same: the amount is not one that can be traded.
void Buy(GameManager& manager, MarketEntry& entry, std::int16_t amount) {
    manager.PlayClick();
    if (amount < 1) return manager.RefuseTypedValue();
    const std::int32_t cost = entry.Cost(amount);
    if (!(manager.money >= static_cast<float>(cost))) return manager.RefuseTypedValue();
    // Holdings past 32 bits would wrap to a debt.
    if (entry._stock > std::numeric_limits<std::int32_t>::max() - amount) return manager.RefuseTypedValue();
    manager.SetMoney(manager.money - static_cast<float>(cost));
    entry.StockBought(amount);
}

void Sell(GameManager& manager, MarketEntry& entry, std::int16_t amount) {
    manager.PlayClick();
    if (amount < 1) return manager.RefuseTypedValue();
    if (entry._stock < amount) return manager.RefuseTypedValue();
    manager.SetMoney(manager.money + static_cast<float>(entry.Cost(amount)));
    entry.StockSold(amount);
}

}  // namespace

void GameManager::BuyStock(CompanyStock& stock, std::int16_t amount) { Buy(*this, stock, amount); }

void GameManager::SellStock(CompanyStock& stock, std::int16_t amount) { Sell(*this, stock, amount); }

void GameManager::BuyCrypto(Cryptocurrency& crypto, std::int16_t amount) { Buy(*this, crypto, amount); }

void GameManager::SellCrypto(Cryptocurrency& crypto, std::int16_t amount) { Sell(*this, crypto, amount); }

}  // namespace lifelong
