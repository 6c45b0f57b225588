// The markets: a row's buttons hand the press to the row, which reads its typed amount and
// asks here to trade it at the current price, with no fee and no spread.
#pragma once

#include <cstdint>

#include "platform/ComponentType.h"

namespace lifelong {

class CompanyStock;
class Cryptocurrency;
class GameManager;
class MarketEntry;

class MarketsController : public Component {
public:
    static constexpr std::string_view kTypeName = "MarketsController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The rows' buttons and amount fields.
    void BuyStock(CompanyStock& row);
    void SellStock(CompanyStock& row);
    void BuyCrypto(Cryptocurrency& row);
    void SellCrypto(Cryptocurrency& row);
    void ShowTempPrice(SceneObject* row);

    // The money side of a trade of `amount` units of `entry`.
    void Buy(MarketEntry& entry, std::int16_t amount);
    void Sell(MarketEntry& entry, std::int16_t amount);

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
