// The company's saved keys: its name (founded once it differs from "My Company"), level, stock,
// stock limit, the sale value of the stock, and a batch paid for that waits for its delivery.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedString kCompanyName{"companyName", "My Company"};
inline constexpr SavedInt kCompanyLevel{"companyLevel", 1};
inline constexpr SavedInt kProductsStock{"productsStock", 0};
inline constexpr SavedInt kProductsMaxStock{"productsMaxStock", 50};
inline constexpr SavedInt kProductsSellPrice{"productsSellPrice", 0};
// 1 from a batch's purchase until its delivery: the player paid for it, so a restart keeps it.
inline constexpr SavedInt kProductsAwaitingDelivery{"productsAwaitingDelivery", 0};

inline std::span<const SavedKeyDecl> CompanySavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kCompanyName.Declared("company"),       kCompanyLevel.Declared("company"),
        kProductsStock.Declared("company"),     kProductsMaxStock.Declared("company"),
        kProductsSellPrice.Declared("company"), kProductsAwaitingDelivery.Declared("company").Within(0, 1),
    };
    return kKeys;
}

}  // namespace lifelong
