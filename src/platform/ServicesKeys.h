// The one key the local game services keep in the saved game: the number of the life the save
// belongs to. A new life's delete-all removes it, which is how they know a new life has begun.
// Their records (best scores, unlock dates) live in a store of their own, with keys of its own.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedInt kServicesLife{"servicesLife", 0};

inline std::span<const SavedKeyDecl> ServicesSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kServicesLife.Declared("services")};
    return kKeys;
}

}  // namespace lifelong
