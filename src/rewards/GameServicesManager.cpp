// Forwarding to the client; no state of its own, no messages on failure.
#include "rewards/GameServicesManager.h"

#include <cmath>

#include "platform/Screen.h"
#include "rewards/Achievement.h"

namespace lifelong {

// Passes the game's scores, unlocks and requests for screens on to the platform's client, which is
// looked up anew for each call and may be null, in which case the call does nothing. FirstLoad
// brings the client up; the two Show methods wait for that, while reports and unlocks are sent
// without asking. ReachedCount turns a counter's value into unlocks by asking the screen's
// achievements, whose pointers it gathers on its first call and keeps.
void GameServicesManager::Register(ComponentRegistry& registry) {
    ComponentType& type =
        registry.Add(std::string(kTypeName), [] { return std::make_unique<GameServicesManager>(); });
    type.single = true;
    type.fields = {StringField("wealthLeaderboard", &GameServicesManager::wealthLeaderboard),
                   StringField("levelLeaderboard", &GameServicesManager::levelLeaderboard)};
    type.methods["ShowLeaderboards"] = {{}, [](Component& c, const auto&, SceneObject&) {
                                            static_cast<GameServicesManager&>(c).ShowLeaderboards();
                                        }};
    type.methods["ShowAchievements"] = {{}, [](Component& c, const auto&, SceneObject&) {
                                            static_cast<GameServicesManager&>(c).ShowAchievements();
                                        }};
}

GameServices* GameServicesManager::Client() const { return Platform().gameServices; }

void GameServicesManager::FirstLoad() {
    GameServices* client = Client();
    if (!client) return;
    // The runtime comes before the client, and each is started only if it is not already up.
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

}  // namespace lifelong
