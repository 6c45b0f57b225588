// Saved keys of the daily rewards and the promo codes: the date of the last day check, the slots
// taken in the current cycle, each slot's collected mark under its index, and each promo code's
// used mark under the code.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

// The service's "YYYY-MM-DD" at the first check, "YYYY-MM-DD HH:MM:SS" after it.
inline constexpr SavedString kPlayDateOld{"PlayDateOld", ""};
inline constexpr SavedInt kCollectedRewardCount{"CollectedRewardCount", 0};
// "reward_<index>_collected": 1 once taken, 0 after a reset. A slot's content name is its index.
// The days a slot was paid on, "YYYY-MM-DD" each, the latest last; kept across cycles.
inline constexpr SavedString kRewardPaidDays{"rewardPaidDays", ""};
inline constexpr std::size_t kPaidDaysKept = 62;
inline constexpr SavedIntPattern kRewardCollected{
    .kind = "Reward", .prefix = "reward_", .suffix = "_collected", .defaultValue = 0};
// "<code>_isUsed": "YES" once the code has paid. A campaign's content name is its code.
inline constexpr SavedStringPattern kPromoCodeUsed{
    .kind = "Campaign", .prefix = "", .suffix = "_isUsed", .defaultValue = "NO"};

inline std::span<const SavedKeyDecl> DailyRewardsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {
        kPlayDateOld.Declared("dailyRewards"),
        kCollectedRewardCount.Declared("dailyRewards"),
        kRewardCollected.Declared("dailyRewards"),
        kRewardPaidDays.Declared("dailyRewards"),
    };
    return kKeys;
}

inline std::span<const SavedKeyDecl> CampaignsSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kPromoCodeUsed.Declared("campaigns")};
    return kKeys;
}

}  // namespace lifelong
