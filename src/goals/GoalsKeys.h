// Saved keys of the goals: each goal's done mark under its name, and the card's fold. A goal's
// progress is read from what the rest of the game saves, so these are all the goals keep.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

// "goal_<name>": 1 once the goal is reached; a new life's wipe takes the whole ladder back.
inline constexpr SavedIntPattern kGoalDone{.kind = "Goal", .prefix = "goal_", .suffix = "", .defaultValue = 0};
// 1 while the player keeps the card folded (and once every goal is reached).
inline constexpr SavedInt kGoalsFolded{"goalsFolded", 0};

inline std::span<const SavedKeyDecl> GoalsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kGoalDone.Declared("goals").Within(0, 1),
        kGoalsFolded.Declared("goals").Within(0, 1),
    };
    return kKeys;
}

}  // namespace lifelong
