// Saved keys of pets: each adopted pet's health, whose presence is what marks it adopted.
#pragma once

#include <limits>
#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

// A pet's health under "<name>_slider", written only while the pet is adopted and deleted when it
// is rehomed. A pet without the key draws a new health at each start, so the default here is
// never used as a health.
inline constexpr SavedFloatPattern kPetHealth{.kind = "Pet", .prefix = "", .suffix = "_slider", .defaultValue = 0.f};

inline std::span<const SavedKeyDecl> PetsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kPetHealth.Declared("pets").WithinFloats(0, std::numeric_limits<float>::max()),
    };
    return kKeys;
}

}  // namespace lifelong
