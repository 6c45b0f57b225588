// The world boards' saved keys: whether the player lets their scores go to the world boards
// (1) or not (0, the default), and the name shown there (empty: the player's own name).
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedInt kWorldBoardsOn{"worldBoardsOn", 0};
inline constexpr SavedString kWorldBoardsName{"worldBoardsName", ""};

inline std::span<const SavedKeyDecl> WorldBoardsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kWorldBoardsOn.Declared("worldBoards").Within(0, 1),
                                             kWorldBoardsName.Declared("worldBoards")};
    return kKeys;
}

}  // namespace lifelong
