// The coin row's type: its rules and its trades through BuyCrypto and SellCrypto.
#include "business/Cryptocurrency.h"

#include "business/MarketsKeys.h"
#include "business/MarketsController.h"

namespace lifelong {

// Gives a coin row its price rules and hands its trades to the markets controller, leaving the
// rest to MarketEntry. The rules are a function-local static, so the reference stays valid for
// each row built from it.
const MarketRules& Cryptocurrency::CoinRules() {
    static const MarketRules rules{
        .firstPriceLow = 500,
        .firstPriceHigh = 1000,
        .stepLow = -5,
        .stepHigh = 5,
        .lowestPrice = 5,
        .childNames = {"CryptoName", "CryptoPrice", "TempPrice", "CryptoValue", "CryptoImage", "BuyCrypto",
                       "SellCrypto", "CryptoArrow"},
        .buyAction = "BuyCrypto",
        .sellAction = "SellCrypto",
        .heldKey = &kCryptoHeld,
        .priceKey = &kCryptoPrice,
    };
    return rules;
}

void Cryptocurrency::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Cryptocurrency>(); });
    // Takes the same object as the constructor, so the registered row and its instances cannot
    // disagree on rules.
    RegisterEntry(type, CoinRules());
}

// Passes the row itself with the amount unchanged; markets must be set before this runs.
void Cryptocurrency::AskToBuy(std::int16_t amount) { markets->Buy(*this, amount); }

void Cryptocurrency::AskToSell(std::int16_t amount) { markets->Sell(*this, amount); }

}  // namespace lifelong
