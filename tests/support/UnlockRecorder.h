// A game-services client for tests that writes down the achievements the game unlocks; the rest
// of a client does nothing. It must outlive a game that reports to it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GameServices.h"

namespace lifelong::test {

class UnlockRecorder : public GameServices {
public:
    bool IsRuntimeInitialised() const override { return true; }
    void InitialiseRuntime() override {}
    bool IsInitialised() const override { return true; }
    void Initialise() override {}
    void ReportScore(std::string_view, std::int64_t) override {}
    void UnlockAchievement(std::string_view achievement) override { unlocks.emplace_back(achievement); }
    void ShowLeaderboards() override {}
    void ShowAchievements() override {}

    // The unlocks so far, forgetting them.
    std::vector<std::string> TakeUnlocks() { return std::exchange(unlocks, {}); }

    std::vector<std::string> unlocks;
};

}  // namespace lifelong::test
