// The phone a simulated player holds: the real game on the runner, a calendar the web date follows
// (the stand-in time service, set as the runner's `service date` sets it), and a clock that moves
// as a phone's does: a few seconds between two presses, breaks with the game closed (each ended by
// a restart, so everything that runs at load runs) and breaks with it left open. Every press counts,
// the navigation a finger makes to bring a button on screen included.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "balancecheck/RoadCache.h"
#include "headless/HeadlessRunner.h"
#include "standin/TimeStandin.h"

namespace lifelong::balance {

class Phone {
public:
    static constexpr int kStartHour = 8;             // the first life begins at 08:00 of the first day
    static constexpr const char* kFirstDay = "2027-01-04";

    Phone(const std::string& contentDir, std::uint64_t seed);

    // False (with the reason in Problem()) when the game or the stand-in does not start.
    bool Start();
    const std::string& Problem() const { return problem_; }

    // Brings `button` on screen with the navigation presses a player makes, then presses it, a
    // few seconds after the last press. False when the game refused the press.
    bool Tap(SceneObject& button);
    // Types `text` into a field, a press of its own.
    bool Type(SceneObject& input, const std::string& text);
    // Plays a rewarded break to its end: the game's clock runs while the player watches.
    void WatchBreak();
    // The game left open: its clock runs for `seconds`.
    void LeaveOpen(double seconds);
    // The game closed for `seconds`, then opened again: a restart on the calendar's new date.
    void CloseFor(double seconds);

    GameHost& Host() { return runner_->Host(); }
    Screen& GetScreen() { return runner_->Host().GetScreen(); }
    HeadlessRunner& Runner() { return *runner_; }
    std::mt19937_64& Dice() { return dice_; }

    // Whole days since the first morning (0 on the first day), the presses so far, the seconds
    // of play so far (the game open and the player at it), and the time since the first morning.
    int Day() const { return static_cast<int>((seconds_ + kStartHour * 3600.0) / 86400.0); }
    double HourOfDay() const;
    int Presses() const { return presses_; }
    double PlaySeconds() const { return playSeconds_; }
    double Seconds() const { return seconds_; }
    // Bumped at each restart and each screen rebuild: what a player held of the old screen is gone.
    int ScreenGeneration() const { return restarts_ + Host().Reloads(); }

private:
    GameHost& Host() const { return runner_->Host(); }
    void Gap();
    bool PressNow(SceneObject& button);
    std::string Today() const;
    void SetDate();

    std::string contentDir_;
    std::uint64_t seed_;
    std::mt19937_64 dice_;
    TimeStandin standin_;
    std::ostringstream sink_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::unique_ptr<RoadCache> roads_;
    std::string problem_;
    std::string dateSet_;
    int presses_ = 0;
    int restarts_ = 0;
    int reloadsSeen_ = 0;
    double seconds_ = 0;
    double playSeconds_ = 0;
};

}  // namespace lifelong::balance
