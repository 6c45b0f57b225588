// The trips' saved keys: whether each destination has been visited ("YES" once it has).
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedStringPattern kVacationVisited{
    .kind = "Vacation", .prefix = "", .suffix = "_isVisited", .defaultValue = "NO"};

inline std::span<const SavedKeyDecl> TravelSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kVacationVisited.Declared("travel")};
    return kKeys;
}

}  // namespace lifelong
