// Saved keys of the share and coin rows: the units held under "<name>_stock" and the last price
// under the bare name, for each kind.
#pragma once

#include <cstdint>
#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedIntPattern kStockHeld{.kind = "CompanyStock", .prefix = "", .suffix = "_stock", .defaultValue = 0};
// The price reads as INT32_MIN when none is saved as a whole number: the row then draws a fresh one.
inline constexpr SavedIntPattern kStockPrice{.kind = "CompanyStock", .prefix = "", .suffix = "", .defaultValue = INT32_MIN};
inline constexpr SavedIntPattern kCryptoHeld{.kind = "Cryptocurrency", .prefix = "", .suffix = "_stock", .defaultValue = 0};
inline constexpr SavedIntPattern kCryptoPrice{.kind = "Cryptocurrency", .prefix = "", .suffix = "", .defaultValue = INT32_MIN};

inline std::span<const SavedKeyDecl> MarketsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kStockHeld.Declared("markets"),
        kStockPrice.Declared("markets"),
        kCryptoHeld.Declared("markets"),
        kCryptoPrice.Declared("markets"),
    };
    return kKeys;
}

}  // namespace lifelong
