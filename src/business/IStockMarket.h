// What the market panel asks of every row it trades, a company's share or a coin alike.
#pragma once

#include <cstdint>

namespace lifelong {

class IStockMarket {
public:
    virtual ~IStockMarket() = default;

    virtual void LoadDatas() = 0;
    virtual void Exchange() = 0;
    // The buttons' handlers: `amount` is unused (the buttons pass 0), the typed field is traded.
    virtual void BuyStock(std::int16_t amount) = 0;
    virtual void SellStock(std::int16_t amount) = 0;
    virtual void StockBought(std::int16_t amount) = 0;
    virtual void StockSold(std::int16_t amount) = 0;
    virtual void ShowTempPrice() = 0;
};

}  // namespace lifelong
