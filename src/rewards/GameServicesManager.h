// The one bridge between the game and the game-services client: leaderboard reports (to the
// boards the content names for wealth and for level), achievement unlocks by name or by a
// counter's new value, and the buttons that show the services' screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentType.h"
#include "platform/GameServices.h"
#include "rewards/AchievementCounter.h"

namespace lifelong {

class GameServicesManager : public Component {
public:
    static constexpr std::string_view kTypeName = "GameServicesManager";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void FirstLoad() override;
    void ShowLeaderboards();
    void ShowAchievements();
    void SubmitRichestPlayers(float value);
    void SubmitHighestLevels(int value);
    void UnlockAchievement(std::string_view achievement);
    // `counter` has just become `value`: unlocks, in content order, every achievement it earns.
    void ReachedCount(AchievementCounter counter, std::int64_t value);

    const std::string& WealthLeaderboard() const { return wealthLeaderboard; }
    const std::string& LevelLeaderboard() const { return levelLeaderboard; }

    std::string wealthLeaderboard, levelLeaderboard;

private:
    GameServices* Client() const;

    std::vector<class Achievement*> counted_;  // the achievements with a counter, found once
    bool countedFound_ = false;
};

}  // namespace lifelong
