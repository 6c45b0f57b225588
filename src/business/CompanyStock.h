// A company's share on the market panel: a localised name, a price from 1000 to 4999 at first
// that steps by -10 to 9 and never falls below 10.
#pragma once

#include "business/MarketEntry.h"
#include "platform/DynamicText.h"

namespace lifelong {

class CompanyStock : public MarketEntry {
public:
    static constexpr std::string_view kTypeName = "CompanyStock";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);
    static const MarketRules& ShareRules();

    CompanyStock() : MarketEntry(ShareRules()) {}

    std::string StockName(Language language) const { return names.Pick(language, _name); }

    Translations names;

protected:
    std::string ShownName() const override;
    void AskToBuy(std::int16_t amount) override;
    void AskToSell(std::int16_t amount) override;
};

}  // namespace lifelong
