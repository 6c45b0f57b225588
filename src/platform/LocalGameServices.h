// Game services kept on the device, apart from the saved game: the best score of every life on
// each leaderboard, and the date each achievement was first unlocked. A new life (the saved game
// cleared) is a new leaderboard row; records survive it. Names map to service identifiers
// through a table, as a platform account's configuration would.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameServices.h"
#include "platform/KeyValueStore.h"
#include "platform/ServicesKeys.h"

namespace lifelong {

class LocalGameServices : public GameServices {
public:
    // `records` is the client's own store; `game` is the saved game, read to tell one life from
    // the next. `today` gives the date of records ("YYYY-MM-DD").
    LocalGameServices(KeyValueStore& records, KeyValueStore& game, std::function<std::string()> today);

    // "richest_players=CgkI..." lines; a name without a line is its own identifier. The names
    // under a "[leaderboards]" line are the leaderboards, shown in that order; another "[...]"
    // line ("[achievements]") ends them.
    void SetIdentifiers(const std::string& table);
    const std::vector<std::string>& Leaderboards() const { return leaderboards_; }

    bool IsRuntimeInitialised() const override { return runtime_; }
    void InitialiseRuntime() override { runtime_ = true; }
    bool IsInitialised() const override { return signedIn_; }
    void Initialise() override { signedIn_ = true; }

    void ReportScore(std::string_view leaderboard, std::int64_t score) override;
    void UnlockAchievement(std::string_view achievement) override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;

    // The best 20 rows of a leaderboard, best first.
    std::vector<LeaderboardRow> Leaderboard(std::string_view leaderboard) const;
    // The first unlock date of an achievement, empty while locked.
    std::string UnlockedOn(std::string_view achievement) const;
    std::vector<std::pair<std::string, std::string>> Unlocked() const;  // (name, date), by name

    void SetDisplay(GameServicesDisplay* display) override { display_ = display; }
    void SetPlayerName(std::string_view name) override { playerName_ = std::string(name); }

    static constexpr std::string_view kLeaderboardsSection = "[leaderboards]";

private:
    int CurrentLife();
    std::string Id(std::string_view name) const;

    KeyValueStore& records_;
    KeyValueStore& game_;
    std::function<std::string()> today_;
    std::map<std::string, std::string, std::less<>> ids_;
    std::vector<std::string> leaderboards_;
    GameServicesDisplay* display_ = nullptr;
    // The name the game gave last; a life it has not named yet goes by the stand-in.
    static constexpr std::string_view kUnnamed = "Unknown Player";
    std::string playerName_{kUnnamed};
    bool runtime_ = false;
    bool signedIn_ = false;
};

}  // namespace lifelong
