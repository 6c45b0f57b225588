// The hobbies' saved keys: whether each hobby item is owned ("yes" once bought), under its name.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedStringPattern kHobbyItemBought{
    .kind = "HobbyItem", .prefix = "is", .suffix = "_buyed", .defaultValue = "no"};

inline std::span<const SavedKeyDecl> HobbiesSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kHobbyItemBought.Declared("hobbies")};
    return kKeys;
}

}  // namespace lifelong
