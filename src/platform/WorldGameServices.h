// The game services with the world boards: everything the local client does (records on this
// phone, its screens), and, once the player has agreed, each score report also sent to the
// world service as a post. A report waits in a small queue in the records store (the best one
// of each board) until the service acknowledges it, so a report made offline, or one a reload or
// a kill cut short, is sent again with the next report; a refusal of the service drops it.
// The install id is random, made once, and kept with the records.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/GameServices.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalGameServices.h"
#include "platform/OutsideRequests.h"

namespace lifelong {

struct Services;

class WorldGameServices : public GameServices {
public:
    static constexpr double kTimeoutSeconds = 10;

    WorldGameServices(LocalGameServices& local, KeyValueStore& records, Services& services);

    bool IsRuntimeInitialised() const override { return local_.IsRuntimeInitialised(); }
    void InitialiseRuntime() override { local_.InitialiseRuntime(); }
    bool IsInitialised() const override { return local_.IsInitialised(); }
    void Initialise() override { local_.Initialise(); }
    void ReportScore(std::string_view leaderboard, std::int64_t score) override;
    void UnlockAchievement(std::string_view achievement) override { local_.UnlockAchievement(achievement); }
    void ShowLeaderboards() override;
    void ShowAchievements() override { local_.ShowAchievements(); }
    void SetDisplay(GameServicesDisplay* display) override;
    void SetPlayerName(std::string_view name) override { local_.SetPlayerName(name); }
    void SetWorldBoards(const WorldBoardsChoice& choice) override;
    void RemoveFromWorldBoards(std::function<void(bool removed)> done) override;

    // The score waiting to be sent to a board, if any.
    std::optional<std::int64_t> Queued(std::string_view leaderboard) const;
    std::string InstallId();

    // Records keys: "world.install", "world.queued.<board>", "world.sent.<board>".
    static std::string QueuedKey(std::string_view leaderboard) { return "world.queued." + std::string(leaderboard); }
    static std::string SentKey(std::string_view leaderboard) { return "world.sent." + std::string(leaderboard); }

private:
    bool Sending() const;
    std::optional<std::int64_t> Read(const std::string& key) const;
    void Queue(std::string_view leaderboard, std::int64_t score);
    // Posts every queued score that is not already on its way.
    void Flush();
    void Answered(const std::string& leaderboard, std::int64_t posted, int status, const std::string& body);
    bool OnItsWay(const std::string& leaderboard) const;
    void AskWorld();
    void ShowWorld(const WorldBoardsView& view);

    LocalGameServices& local_;
    KeyValueStore& records_;
    Services& services_;
    GameServicesDisplay* display_ = nullptr;
    WorldBoardsChoice choice_;
    std::map<std::string, RequestId, std::less<>> inFlight_;
    std::uint64_t asking_ = 0;  // the latest ask of the world tab: answers to an older one are dropped
};

}  // namespace lifelong
