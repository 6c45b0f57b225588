// The share row's type: its rules, its translated name and its trades through BuyStock and SellStock.
#include "business/CompanyStock.h"

#include "business/MarketsKeys.h"
#include "business/MarketsController.h"
#include "platform/Services.h"

namespace lifelong {

// Supplies what sets a share row apart from the shared MarketEntry: one rules object, built on the
// first call and then read by both the constructor and Register, a name that follows the language,
// and trades handed to the markets controller.
const MarketRules& CompanyStock::ShareRules() {
    static const MarketRules rules{
        .firstPriceLow = 1000,
        .firstPriceHigh = 5000,
        .stepLow = -10,
        .stepHigh = 10,
        .lowestPrice = 10,
        .childNames = {"CompanyName", "CompanyPrice", "TempPrice", "CompanyValue", "CompanyImage", "BuyStock",
                       "SellStock", "CompanyArrow"},
        .buyAction = "BuyStock",
        .sellAction = "SellStock",
        .heldKey = &kStockHeld,
        .priceKey = &kStockPrice,
    };
    return rules;
}

void CompanyStock::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<CompanyStock>(); });
    RegisterEntry(type, ShareRules());
    // Appended, not assigned, so the fields already in the type stay beside the translations.
    for (FieldDecl& decl : TranslationFields(&CompanyStock::names)) type.fields.push_back(std::move(decl));
}

// Looked up on each call, so a changed language shows the next time the name is asked for.
std::string CompanyStock::ShownName() const { return StockName(Platform().language); }

void CompanyStock::AskToBuy(std::int16_t amount) { markets->Buy(*this, amount); }

void CompanyStock::AskToSell(std::int16_t amount) { markets->Sell(*this, amount); }

}  // namespace lifelong
