// The one bridge between the game and the game-services client: leaderboard reports,
// achievement unlocks and the buttons that show the services' screens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/GameServices.h"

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
    void UnlockAchievement(const std::string& achievement);

private:
    GameServices* Client() const;
};

}  // namespace lifelong
