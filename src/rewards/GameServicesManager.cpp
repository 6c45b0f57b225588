// Forwarding to the client; no state of its own, no messages on failure.
#include "rewards/GameServicesManager.h"

#include <cmath>

#include "platform/Screen.h"

namespace lifelong {

void GameServicesManager::Register(ComponentRegistry& registry) {
    ComponentType& type =
        registry.Add(std::string(kTypeName), [] { return std::make_unique<GameServicesManager>(); });
    type.single = true;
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
    std::int64_t score = 0;
    if (std::isfinite(value) && std::fabs(value) < 9.2e18f) score = static_cast<std::int64_t>(value);
    else if (value >= 9.2e18f) score = INT64_MAX;
    else if (value <= -9.2e18f) score = INT64_MIN;
    Client()->ReportScore("richest_players", score);
}

void GameServicesManager::SubmitHighestLevels(int value) {
    if (Client()) Client()->ReportScore("highest_level", value);
}

void GameServicesManager::UnlockAchievement(const std::string& achievement) {
    if (Client()) Client()->UnlockAchievement(achievement);
}

}  // namespace lifelong
