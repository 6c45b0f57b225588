// The game-services screens of our local client, drawn on the game's screen: the leaderboards
// (top 20, this life marked), the achievements (unlocked with their date, locked faded) and a
// short notice the first time an achievement is unlocked.
#pragma once

#include "platform/ComponentType.h"
#include "platform/GameServices.h"
#include "platform/Scheduler.h"
#include "platform/DynamicText.h"

namespace lifelong {

class ServicesScreens : public Component, public GameServicesDisplay {
public:
    static constexpr std::string_view kTypeName = "ServicesScreens";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);
    ~ServicesScreens() override;

    void FirstLoad() override;
    void ShowLeaderboardScreen(const std::vector<LeaderboardView>& boards) override;
    void ShowAchievementScreen(const std::vector<std::pair<std::string, std::string>>& unlocked) override;
    void AchievementUnlocked(const std::string& achievement) override;

    DynamicText AchievementUnlocked_LN, Locked_LN;

private:
    void FillBoard(SceneObject* list, const LeaderboardView& board);

    SceneObject* leaderboardScreen = nullptr;
    SceneObject* richestList = nullptr;
    SceneObject* levelList = nullptr;
    SceneObject* rowTemplate = nullptr;
    SceneObject* achievementsScreen = nullptr;
    SceneObject* toast = nullptr;
    SceneObject* toastText = nullptr;
    double toastSeconds = 3;
    GameServices* client_ = nullptr;
    TimerId toastTimer_ = 0;
};

}  // namespace lifelong
