// The player's saved keys: the profile, the portrait, the language and the music's switch.
// Yes/no values are 1 or 0.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

// Its presence decides whether the start panel shows.
inline constexpr SavedString kPlayerName{"playerName", "Unknown Player"};
inline constexpr SavedString kNationality{"nationality", ""};
inline constexpr SavedInt kAsChild{"asChild", 0};
inline constexpr SavedInt kSelectedAvatar{"selectedAvatar", 0};

inline constexpr SavedString kSystemLanguage{"systemLanguage", "English"};

// On while 1, and on until first switched.
inline constexpr SavedInt kMusic{"music", 1};

inline std::span<const SavedKeyDecl> PlayerSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kPlayerName.Declared("player"),          kNationality.Declared("player"),
        kAsChild.Declared("player").Within(0, 1), kSelectedAvatar.Declared("player"),
        kSystemLanguage.Declared("player"),      kMusic.Declared("player").Within(0, 1),
    };
    return kKeys;
}

}  // namespace lifelong
