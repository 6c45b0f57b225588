// The player's saved keys: level and experience, the need bars, the profile, the avatar,
// the language and the two sound switches. Yes/no values are 1 or 0.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedInt kLevel{"level", 1};
inline constexpr SavedInt kXp{"xp", 0};

// A bar's value under its bare name, its maximum beside it.
inline constexpr SavedIntPattern kBarValue{.kind = "Bar", .prefix = "", .suffix = "", .defaultValue = 100};
inline constexpr SavedIntPattern kBarMax{.kind = "Bar", .prefix = "max_", .suffix = "", .defaultValue = 100};

// Its presence decides whether the start panel shows.
inline constexpr SavedString kPlayerName{"playerName", "Unknown Player"};
inline constexpr SavedString kNationality{"nationality", ""};
inline constexpr SavedInt kIsAfrican{"isAfrican", 0};
inline constexpr SavedInt kAsChild{"asChild", 0};
inline constexpr SavedInt kSelectedAvatar{"selectedAvatar", 0};

inline constexpr SavedString kSystemLanguage{"systemLanguage", "English"};

// On while 1, and on until first switched.
inline constexpr SavedInt kSound{"sound", 1};
inline constexpr SavedInt kMusic{"music", 1};

inline std::span<const SavedKeyDecl> PlayerSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kLevel.Declared("player").Within(1, INT32_MAX),         kXp.Declared("player").Within(0, INT32_MAX),          kBarValue.Declared("player"),
        kBarMax.Declared("player"),        kPlayerName.Declared("player"),  kNationality.Declared("player"),
        kIsAfrican.Declared("player").Within(0, 1),     kAsChild.Declared("player").Within(0, 1),     kSelectedAvatar.Declared("player"),
        kSystemLanguage.Declared("player"), kSound.Declared("player").Within(0, 1),      kMusic.Declared("player").Within(0, 1),
    };
    return kKeys;
}

}  // namespace lifelong
