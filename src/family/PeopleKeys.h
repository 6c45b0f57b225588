// Saved keys of people: each person's relation and the partner's name in "love" and "married".
#pragma once

#include <span>
#include <string_view>

#include "platform/SavedKey.h"

namespace lifelong {

// A person's relation 0..100 under "<name>_relation"; a person never met has none, and a missing
// relation is drawn anew at each start, so the default here is never used as a relation.
inline constexpr SavedIntPattern kPersonRelation{.kind = "Person", .prefix = "", .suffix = "_relation", .defaultValue = 0};

// The partner's name, and the spouse's name once married; "Single" after a break-up.
inline constexpr SavedString kLove{"love", ""};
inline constexpr SavedString kMarried{"married", ""};

// What a break-up writes to both keys: it names nobody, whoever is called that.
inline constexpr std::string_view kSingle = "Single";

inline std::span<const SavedKeyDecl> PeopleSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kPersonRelation.Declared("people"),
        kLove.Declared("people"),
        kMarried.Declared("people"),
    };
    return kKeys;
}

}  // namespace lifelong
