// The social-media account's saved counters: followers, posts and the income its posts brought.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedInt kSocialMediaFollowers{"socialMedia_followers", 0};
inline constexpr SavedInt kSocialMediaPost{"socialMedia_post", 0};
inline constexpr SavedInt kSocialMediaIncome{"socialMedia_income", 0};

inline std::span<const SavedKeyDecl> SocialMediaSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kSocialMediaFollowers.Declared("socialMedia").Within(0, INT32_MAX),
        kSocialMediaPost.Declared("socialMedia").Within(0, INT32_MAX),
        kSocialMediaIncome.Declared("socialMedia").Within(0, INT32_MAX),
    };
    return kKeys;
}

}  // namespace lifelong
