// The one bridge between the game and the game-services client: leaderboard reports (to the
// boards the content names for wealth, every 10 seconds, and for level), achievement unlocks by
// name or by a counter's new value, the buttons that show the services' screens, and the rating
// prompt with the game's page it opens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"
#include "platform/GameServices.h"
#include "core/AchievementCounter.h"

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

    // What the rest of the game tells it.
    void LevelReached(const lifelong::LevelReached& event) { SubmitHighestLevels(event.level); }
    void AchievementEarned(const lifelong::AchievementEarned& event) { UnlockAchievement(event.name); }
    void CountReached(const lifelong::CountReached& event) { ReachedCount(event.counter, event.value); }
    void PlayerNamed(const lifelong::PlayerNamed& event);

    // The wealth report and the rating prompt.
    void SendMoneyToLeaderboard();
    void ScheduleRatingStep();
    void RateUsPanel();
    void RateUs(bool isRated);
    void OpenURL(const std::string& url);

    const std::string& WealthLeaderboard() const { return wealthLeaderboard; }
    const std::string& LevelLeaderboard() const { return levelLeaderboard; }

    std::string wealthLeaderboard, levelLeaderboard;
    SceneObject* ratePanel = nullptr;
    // The game's own page, opened by the rating prompt, where the host names none (Services::gamePage).
    std::string gamePageUrl;

private:
    GameServices* Client() const;

    class GameManager* core_ = nullptr;

    std::vector<class Achievement*> counted_;  // the achievements with a counter, found once
    bool lifeStarted_ = true;   // false while the player has not named themselves
    bool ratingWaits_ = false;  // the prompt fell due before the life started
    bool countedFound_ = false;
};

}  // namespace lifelong
