// One row of the market panel, a share or a coin: its price steps every 5 seconds, its arrow
// shows the last step, and the typed amount is bought or sold through the markets' controller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "business/IStockMarket.h"
#include "platform/ComponentType.h"
#include "platform/SavedKey.h"

namespace lifelong {

class GameManager;
class MarketsController;

// Where a share and a coin differ. Ranges are [low, high), as every draw of the game.
struct MarketRules {
    int firstPriceLow = 0;
    int firstPriceHigh = 0;
    int stepLow = 0;
    int stepHigh = 0;
    std::int16_t lowestPrice = 0;
    // The row's children in the order of the fields they fill: the name, price and total
    // labels, the amount field, the logo, the buy and sell buttons, the arrow.
    std::array<std::string_view, 8> childNames;
    std::string_view buyAction, sellAction;
    const SavedIntPattern* heldKey = nullptr;
    const SavedIntPattern* priceKey = nullptr;
};

class MarketEntry : public Component, public IStockMarket {
public:
    static constexpr double kStepSeconds = 5;
    // A chart shows this many of the latest prices, kept in memory only.
    static constexpr std::size_t kChartLength = 60;

    std::string ContentName() const override { return _name; }

    void LoadDatas() override;
    void Exchange() override;
    void BuyStock(std::int16_t amount) override;
    void SellStock(std::int16_t amount) override;
    void StockBought(std::int16_t amount) override;
    void StockSold(std::int16_t amount) override;
    void ShowTempPrice() override;

    // What `amount` units cost at the current price. Both factors fit 16 bits, so the product
    // always fits 32.
    std::int32_t Cost(std::int16_t amount) const { return std::int32_t{_value} * amount; }
    const std::vector<float>& RecentPrices() const { return recentPrices_; }
    const MarketRules& Rules() const { return rules_; }

    std::string _name;
    std::int32_t _stock = 0;
    std::int16_t _value = 0;
    std::int8_t _exchange = 0;
    std::string _sprite;

protected:
    explicit MarketEntry(const MarketRules& rules) : rules_(rules) {}
    // The fields, parts and key check every row of the kind shares.
    static void RegisterEntry(ComponentType& type, const MarketRules& rules);
    // The name the row shows before its holdings.
    virtual std::string ShownName() const = 0;
    // The controller's trade of the kind, for a typed amount.
    virtual void AskToBuy(std::int16_t amount) = 0;
    virtual void AskToSell(std::int16_t amount) = 0;

    GameManager* manager = nullptr;
    MarketsController* markets = nullptr;

private:
    void SaveStock();
    void ShowName();
    std::int16_t FirstPrice() const;
    std::int16_t WithinLimits(std::int32_t price) const;

    const MarketRules& rules_;
    std::vector<float> recentPrices_;
    SceneObject* _nameText = nullptr;
    SceneObject* _priceText = nullptr;
    SceneObject* _tempPriceText = nullptr;
    SceneObject* _inputValue = nullptr;
    SceneObject* _sellButton = nullptr;
    SceneObject* _buyButton = nullptr;
    SceneObject* _image = nullptr;
    SceneObject* _arrow = nullptr;
    SceneObject* priceChart_ = nullptr;
};

}  // namespace lifelong
