// Saved keys of the player's children: how many there are, and each one's name and picture
// under its number ("child_0", "child_0_sprite_id").
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedInt kChildCount{"childCount", 0};

// Formed from a child's number in plain decimal digits ("child_3"). A child is a person's entry,
// so the keys are declared with the people, whose names the clash check compares against them.
inline constexpr SavedStringPattern kChildName{.kind = "Person", .prefix = "child_", .suffix = "", .defaultValue = ""};
inline constexpr SavedIntPattern kChildSprite{
    .kind = "Person", .prefix = "child_", .suffix = "_sprite_id", .defaultValue = 0};

inline std::span<const SavedKeyDecl> ChildrenSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kChildCount.Declared("children").Within(0, 255),
        kChildName.Declared("children"),
        kChildSprite.Declared("children"),
    };
    return kKeys;
}

}  // namespace lifelong
