// The game-services screens, drawn on the game's screen: the leaderboards in two tabs, "World"
// (the world boards' top 50, the player's row marked and their rank pinned below, or why they
// cannot be shown, over this phone's boards) and "This phone" (top 20, this life marked); the
// achievements (unlocked with their date, locked faded) and a short notice the first time an
// achievement is unlocked.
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
    void ShowWorldBoards(const WorldBoardsView& world) override;

    DynamicText AchievementUnlocked_LN, Locked_LN, WorldOff_LN, WorldOffline_LN, YouAreRank_LN, NotOnWorldBoard_LN;

private:
    struct RowTexts {
        std::int64_t rank = 0;
        std::string name;
        std::int64_t score = 0;
        std::string last;  // the date of a life's best, or the country of a world entry
        bool marked = false;
    };
    void FillBoard(SceneObject* list, const LeaderboardView& board);
    void FillRows(SceneObject* list, const std::string& board, const std::vector<RowTexts>& rows);
    std::string ScoreText(const std::string& board, std::int64_t score) const;
    // The list of each board in a tab: (richest, level).
    SceneObject* ListOf(const std::string& board, SceneObject* richest, SceneObject* level) const;

    SceneObject* worldReason = nullptr;
    SceneObject* worldRichestList = nullptr;
    SceneObject* worldLevelList = nullptr;
    SceneObject* worldRichestYou = nullptr;
    SceneObject* worldLevelYou = nullptr;
    std::vector<LeaderboardView> phoneBoards_;  // as last shown, for the world tab when it cannot show its own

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
