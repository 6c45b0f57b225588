// GameManager's part of the game services: the wealth report, the rating prompt, opening pages.
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "rewards/GameServicesManager.h"
#include "rewards/RewardsKeys.h"

namespace lifelong {

void GameManager::SendMoneyToLeaderboard() {
    if (gameServices) gameServices->SubmitRichestPlayers(money);
}

void GameManager::RateUsPanel() {
    if (ratePanel) ratePanel->SetActive(true);
}

void GameManager::RateUs(bool isRated) {
    if (isRated) OpenURL(Platform().gamePage.empty() ? gamePageUrl : Platform().gamePage);
    kIsRated.Set(*Platform().store, "YES");
}

void GameManager::OpenURL(const std::string& url) {
    // Only web addresses leave the game; the content check refuses anything else, so this
    // guards what reaches us another way.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Platform().log->Write(LogLevel::Warning, "not a web address, not opened: " + url);
        return;
    }
    Platform().openUrl(url);
}

}  // namespace lifelong
