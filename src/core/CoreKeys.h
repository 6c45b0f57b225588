// The core's saved keys: the two currencies, level and experience, the need bars and the skin
// tone of the player's people and the sound effects' switch. Yes/no values are 1 or 0.
#pragma once

#include <limits>
#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedFloat kMoney{"money", 3000.f};
// The money's exact digits beside the float an older build reads: a float drops the last coins
// of a large sum at every save.
inline constexpr SavedString kMoneyExact{"money_exact", ""};
inline constexpr SavedInt kGem{"gem", 0};

inline constexpr SavedInt kLevel{"level", 1};
inline constexpr SavedInt kXp{"xp", 0};

// A bar's value under its bare name, its maximum beside it.
inline constexpr SavedIntPattern kBarValue{.kind = "Bar", .prefix = "", .suffix = "", .defaultValue = 100};
inline constexpr SavedIntPattern kBarMax{.kind = "Bar", .prefix = "max_", .suffix = "", .defaultValue = 100};

// Kept by a new life as a child; otherwise the chosen portrait decides it.
inline constexpr SavedInt kIsAfrican{"isAfrican", 0};

// The sound effects' switch: on while 1, and on until first switched.
inline constexpr SavedInt kSound{"sound", 1};

inline std::span<const SavedKeyDecl> CoreSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kMoney.Declared("core").WithinFloats(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()),
        kMoneyExact.Declared("core"),
        kGem.Declared("core").Within(0, INT32_MAX),
        kLevel.Declared("core").Within(1, INT32_MAX),
        kXp.Declared("core").Within(0, INT32_MAX),
        kBarValue.Declared("core"),
        kBarMax.Declared("core"),
        kIsAfrican.Declared("core").Within(0, 1),
        kSound.Declared("core").Within(0, 1),
    };
    return kKeys;
}

}  // namespace lifelong
