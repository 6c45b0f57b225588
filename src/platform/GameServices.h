// The game-services client: leaderboards and achievements by the game's own names. The real
// kind talks to a platform account; ours keeps its records on the device (LocalGameServices).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lifelong {

struct LeaderboardRow {
    int life = 0;
    std::string playerName;
    std::int64_t score = 0;
    std::string date;  // YYYY-MM-DD of the best score
    bool current = false;
};

struct LeaderboardView {
    std::string name;  // the game's name, "richest_players"
    std::vector<LeaderboardRow> rows;
};

// One world board as the service answered it: its top rows and the player's own place.
struct WorldBoardRow {
    std::int64_t rank = 0;
    std::string playerName;
    std::string country;
    std::int64_t score = 0;
    bool own = false;
};

struct WorldBoardView {
    std::string name;  // the game's name, "richest_players"
    std::int64_t of = 0;
    std::vector<WorldBoardRow> rows;  // the top, best first
    std::int64_t ownRank = 0;  // 0: the player has no entry on it
    std::int64_t ownScore = 0;
};

// What the "World" tab can show: the boards, or why it cannot.
struct WorldBoardsView {
    enum class Status { Shown, Off, Offline };
    Status status = Status::Off;
    std::vector<WorldBoardView> boards;
};

// What the player agreed to in the settings: whether the scores go to the world boards, and
// under which name and country.
struct WorldBoardsChoice {
    bool agreed = false;
    std::string name;
    std::string country;
};

// Where a client without screens of its own draws them: the game's screen.
class GameServicesDisplay {
public:
    virtual ~GameServicesDisplay() = default;
    virtual void ShowLeaderboardScreen(const std::vector<LeaderboardView>& boards) = 0;
    // (achievement name, first unlock date) of every unlocked achievement.
    virtual void ShowAchievementScreen(const std::vector<std::pair<std::string, std::string>>& unlocked) = 0;
    virtual void AchievementUnlocked(const std::string& achievement) = 0;
    // The world tab, once its boards have been asked for (or why they cannot be shown).
    virtual void ShowWorldBoards(const WorldBoardsView& world) { (void)world; }
};

class GameServices {
public:
    virtual ~GameServices() = default;

    // The shared services runtime (also behind the rewarded videos).
    virtual bool IsRuntimeInitialised() const = 0;
    virtual void InitialiseRuntime() = 0;

    // Signing the player in.
    virtual bool IsInitialised() const = 0;
    virtual void Initialise() = 0;

    virtual void ReportScore(std::string_view leaderboard, std::int64_t score) = 0;
    virtual void UnlockAchievement(std::string_view achievement) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;

    virtual void SetDisplay(GameServicesDisplay* display) { (void)display; }
    // The player's name as the game shows it, for the lives the boards list.
    virtual void SetPlayerName(std::string_view name) { (void)name; }

    // The world boards: a client without them takes the choice and removes nothing.
    virtual void SetWorldBoards(const WorldBoardsChoice& choice) { (void)choice; }
    // Deletes every entry of this install from the world boards; `done` hears whether it went.
    virtual void RemoveFromWorldBoards(std::function<void(bool removed)> done) {
        if (done) done(false);
    }
};

}  // namespace lifelong
