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

    // Reads the clock and the game services from `services` at each use: a host may replace them.
    explicit LocalRewardedVideos(Services& services);

    bool IsInitialised() const override;
    void Initialise() override;
    bool IsReady(std::string_view placement) const override;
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
    const Scheduler* tickClock_ = nullptr;  // the clock the tick runs on
    // The next video is ready at this time of this clock; a new clock (a new run) starts ready.
    const Scheduler* readyClock_ = nullptr;
    std::int64_t readyAtMicros_ = 0;
};

}  // namespace lifelong
