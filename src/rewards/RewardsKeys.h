// The rewards' saved keys: whether the player has answered the rating prompt ("YES" once answered).
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedString kIsRated{"isRated", "NO"};

inline std::span<const SavedKeyDecl> RewardsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kIsRated.Declared("rewards")};
    return kKeys;
}

}  // namespace lifelong
