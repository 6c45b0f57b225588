// A coin on the market panel: always shown by its own name, a price from 500 to 999 at first
// that steps by -5 to 4 and never falls below 5.
#pragma once

#include "business/MarketEntry.h"

namespace lifelong {

class Cryptocurrency : public MarketEntry {
public:
    static constexpr std::string_view kTypeName = "Cryptocurrency";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);
    static const MarketRules& CoinRules();

    Cryptocurrency() : MarketEntry(CoinRules()) {}

protected:
    std::string ShownName() const override { return _name; }
    void AskToBuy(std::int16_t amount) override;
    void AskToSell(std::int16_t amount) override;
};

}  // namespace lifelong
