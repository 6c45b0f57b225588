// The core's saved keys: the two currencies.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedFloat kMoney{"money", 3000.f};
inline constexpr SavedInt kGem{"gem", 0};

inline std::span<const SavedKeyDecl> CoreSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kMoney.Declared("core"), kGem.Declared("core").Within(0, INT32_MAX)};
    return kKeys;
}

}  // namespace lifelong
