// Forwarding to the client (no state of its own, no messages on failure), the wealth report's
// timer and the rating prompt.
#include "rewards/GameServicesManager.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/ActionBinder.h"
#include "platform/Screen.h"
#include "rewards/Achievement.h"
#include "rewards/RewardsKeys.h"

namespace lifelong {

void GameServicesManager::Register(ComponentRegistry& registry) {
    ComponentType& type =
        registry.Add(std::string(kTypeName), [] { return std::make_unique<GameServicesManager>(); });
    type.single = true;
    using G = GameServicesManager;
    type.fields = {NamedField("wealthLeaderboard", &G::wealthLeaderboard, NamedIn::Leaderboard),
                   NamedField("levelLeaderboard", &G::levelLeaderboard, NamedIn::Leaderboard),
                   ObjectField("ratePanel", &G::ratePanel), NamedField("gamePageUrl", &G::gamePageUrl, NamedIn::WebAddress)};
    type.controllers = {ControllerField(&G::core_)};
    type.methods["ShowLeaderboards"] = Bind(&G::ShowLeaderboards);
    type.methods["ShowAchievements"] = Bind(&G::ShowAchievements);
}

GameServices* GameServicesManager::Client() const { return Platform().gameServices; }

void GameServicesManager::FirstLoad() {
    Platform().scheduler->CallRepeating(10, 10, [this] { SendMoneyToLeaderboard(); });
    GameServices* client = Client();
    if (!client) return;
    if (!client->IsRuntimeInitialised()) client->InitialiseRuntime();
    if (!client->IsInitialised()) client->Initialise();
}

void GameServicesManager::ShowLeaderboards() {
    if (Client() && Client()->IsInitialised()) Client()->ShowLeaderboards();
}

void GameServicesManager::ShowAchievements() {
    if (Client() && Client()->IsInitialised()) Client()->ShowAchievements();
}

void GameServicesManager::SubmitRichestPlayers(float value) {
    if (!Client()) return;
    // Truncated toward zero; a float beyond the 64-bit range (or NaN) cannot be a score.
    // 2^63 is exact in a float, and every float below it in size fits the score.
    constexpr float kTwoTo63 = 9223372036854775808.0f;
    std::int64_t score = 0;
    // NaN is tested first because each comparison with it is false, so it would otherwise reach
    // the cast, which is undefined for values that do not fit. 1234.9 gives 1234 and -0.5 gives 0.
    // The lower test is a strict one since -2^63 itself still fits.
    if (std::isnan(value)) score = 0;
    else if (value >= kTwoTo63) score = INT64_MAX;
    else if (value < -kTwoTo63) score = INT64_MIN;
    else score = static_cast<std::int64_t>(value);
    Client()->ReportScore(wealthLeaderboard, score);
}

void GameServicesManager::SubmitHighestLevels(int value) {
    if (Client()) Client()->ReportScore(levelLeaderboard, value);
}

void GameServicesManager::UnlockAchievement(std::string_view achievement) {
    if (Client()) Client()->UnlockAchievement(achievement);
}

void GameServicesManager::ReachedCount(AchievementCounter counter, std::int64_t value) {
    // The screen's achievements never change after it is built.
    if (!countedFound_) {
        for (Achievement* achievement : GetScreen().All<Achievement>()) {
            if (!achievement->_counter.empty()) counted_.push_back(achievement);
        }
        countedFound_ = true;
    }
    for (const Achievement* achievement : counted_) {
        // Nothing here remembers earlier unlocks: an "at least" achievement at 1000 is sent again
        // for 1500 and for 1600.
        if (achievement->EarnedBy(counter, value)) UnlockAchievement(achievement->_name);
    }
}

void GameServicesManager::PlayerNamed(const lifelong::PlayerNamed& event) {
    if (Client()) Client()->SetPlayerName(event.name);
    lifeStarted_ = event.chosen;
    if (lifeStarted_ && ratingWaits_) RateUsPanel();
}

void GameServicesManager::SendMoneyToLeaderboard() {
    if (core_) SubmitRichestPlayers(core_->money);
}

// The prompt opens 90 seconds after the load, until the player has answered it once.
void GameServicesManager::ScheduleRatingStep() {
    if (kIsRated.Get(*Platform().store) == "NO") Platform().scheduler->CallOnce(90, [this] { RateUsPanel(); });
}

// A prompt due while the player is still making their character waits until the life starts.
void GameServicesManager::RateUsPanel() {
    ratingWaits_ = !lifeStarted_;
    if (ratingWaits_) return;
    if (ratePanel) ratePanel->SetActive(true);
}

void GameServicesManager::RateUs(bool isRated) {
    if (isRated) OpenURL(Platform().gamePage.empty() ? gamePageUrl : Platform().gamePage);
    kIsRated.Set(*Platform().store, "YES");
}

void GameServicesManager::OpenURL(const std::string& url) {
    // Only web addresses leave the game; the content check refuses anything else, so this
    // guards what reaches us another way.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Platform().log->Write(LogLevel::Warning, "not a web address, not opened: " + url);
        return;
    }
    Platform().openUrl(url);
}

}  // namespace lifelong
