// GameManager's social-media actions: uploading a post (free, then paused for 10 seconds) and
// buying a follower pack with gems; both report the follower count for "influencer".
#include <cstdint>
#include <string>

#include "business/SocialMedia.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "rewards/AchievementCounter.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

namespace {

// What one post brings, each a uniform draw in [low, high).
constexpr int kPostFollowersLow = 20, kPostFollowersHigh = 400;
constexpr int kPostMoneyLow = 50, kPostMoneyHigh = 200;
constexpr std::uint8_t kUploadPauseSeconds = 10;

// Every gain reports the new count, so an account past the mark earns it again each time.
void ReportFollowers(GameManager& manager) {
    if (manager.gameServices && manager.socialMedia) {
        manager.gameServices->ReachedCount(AchievementCounter::Followers, manager.socialMedia->_followers);
    }
}

}  // namespace

void GameManager::UploadPost() {
    PlayClick();
    if (uploadPostButton) {
        uploadPostButton->SetInteractable(false);
        ActiveButton(uploadPostButton, kUploadPauseSeconds);
    }
    const int followers = Platform().random->Range(kPostFollowersLow, kPostFollowersHigh);
    const int income = Platform().random->Range(kPostMoneyLow, kPostMoneyHigh);
    Message(YouWin_LN.GetText() + "\n<color=#1FAB42>" + std::to_string(followers) +
                " followers</color> + <color=#1FAB42>" + MoneyFormat(static_cast<float>(income)) + "</color>",
            Congratulations_LN.GetText(), green);
    if (socialMedia) socialMedia->UploadedPost(static_cast<std::int16_t>(followers), static_cast<std::uint8_t>(income));
    ReportFollowers(*this);
    SetMoney(money + static_cast<float>(income));
}

void GameManager::BuyFollowers(std::int16_t amount, std::uint8_t price) {
    PlayClick();
    if (gem < price) return Message(HaveNotEnoughGem_LN.GetText());
    SetGem(gem - price);
    Message(YouBought_LN.GetText() + " " + SocialMedia::CountText(Platform().culture, amount) + " followers",
            Congratulations_LN.GetText(), green);
    if (socialMedia) socialMedia->FollowerEarned(amount);
    ReportFollowers(*this);
}

}  // namespace lifelong
