// Our own rewarded videos: no ad network and no tracking, just a short break of the game's own
// drawn on its screen. The break counts down on the game's clock, completes at the end or is
// skipped when the player closes it, and the next video is ready a while after it ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/RewardedVideos.h"
#include "platform/Scheduler.h"

namespace lifelong {

struct Services;

class LocalRewardedVideos : public RewardedVideos {
public:
    // The network name the events carry.
    static constexpr std::string_view kNetwork = "Lifelong";

    // Reads the clock and the game services from `services` at each use; a host that gives the
    // game a new clock says so through ClockRestarted (StandardServices::RestartClock does).
    explicit LocalRewardedVideos(Services& services);

    bool IsInitialised() const override;
    void Initialise() override;
    bool IsReady(std::string_view placement) const override;
    double SecondsUntilReady() const override;
    bool Show(std::string_view placement) override;
    void Subscribe(RewardedVideoListener& listener) override;
    void Unsubscribe(RewardedVideoListener& listener) override;
    void SetDisplay(RewardedBreakDisplay& display) override;
    void ReleaseDisplay(RewardedBreakDisplay& display) override;

    // The break on screen, if any: its placement and the whole seconds left.
    bool IsShowing() const { return showing_.has_value(); }
    const std::string& ShowingPlacement() const;
    int SecondsLeft() const { return secondsLeft_; }

    // The player closed the break before its end; false when none is showing.
    bool CloseEarly();

    // A new run of the game on a new clock: a break of the old one ends untold, and the wait for
    // the next video, measured on it, goes with it.
    void ClockRestarted();

private:
    Scheduler& Clock() const;
    void Tick();
    void End(bool watched);
    void StopTicking();
    void DropBreak();

    Services& services_;
    bool ownRuntime_ = false;  // used only by a host without game services
    std::vector<RewardedVideoListener*> listeners_;
    RewardedBreakDisplay* display_ = nullptr;
    std::optional<std::string> showing_;
    int secondsLeft_ = 0;
    int readySeconds_ = 0;
    TimerId tick_ = 0;
    std::int64_t readyAtMicros_ = 0;  // when the next video is ready, on the game's clock
};

}  // namespace lifelong
