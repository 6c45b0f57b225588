// The break's life: shown with its length from the display, one tick a second on the game's
// clock, ended by the last tick or the close button, and only then the listeners are told.
#include "platform/LocalRewardedVideos.h"

#include <algorithm>

#include "platform/Services.h"

namespace lifelong {

LocalRewardedVideos::LocalRewardedVideos(Services& services) : services_(services) {}

Scheduler& LocalRewardedVideos::Clock() const { return *services_.scheduler; }

bool LocalRewardedVideos::IsInitialised() const {
    return services_.gameServices ? services_.gameServices->IsRuntimeInitialised() : ownRuntime_;
}

void LocalRewardedVideos::Initialise() {
    if (services_.gameServices) services_.gameServices->InitialiseRuntime();
    ownRuntime_ = true;
}

bool LocalRewardedVideos::IsReady(std::string_view) const {
    if (!IsInitialised() || !display_ || showing_) return false;
    return Clock().NowMicros() >= readyAtMicros_;
}

double LocalRewardedVideos::SecondsUntilReady() const {
    if (!IsInitialised() || showing_) return 0;
    return std::max<std::int64_t>(0, readyAtMicros_ - Clock().NowMicros()) / 1e6;
}

bool LocalRewardedVideos::Show(std::string_view placement) {
    if (!IsReady(placement)) return false;
    const RewardedBreakTiming timing = display_->Timing();
    showing_ = std::string(placement);
    secondsLeft_ = std::max(1, timing.breakSeconds);
    readySeconds_ = std::max(0, timing.readySeconds);
    display_->ShowBreak(secondsLeft_, [this] { CloseEarly(); });
    tick_ = Clock().CallRepeating(1, 1, [this] { Tick(); });
    return true;
}

void LocalRewardedVideos::Tick() {
    if (--secondsLeft_ > 0) {
        if (display_) display_->CountDown(secondsLeft_);
        return;
    }
    End(true);
}

bool LocalRewardedVideos::CloseEarly() {
    if (!showing_) return false;
    End(false);
    return true;
}

void LocalRewardedVideos::StopTicking() {
    if (tick_) Clock().Cancel(tick_);
    tick_ = 0;
    secondsLeft_ = 0;
}

void LocalRewardedVideos::End(bool watched) {
    StopTicking();
    const std::string placement = *showing_;
    showing_.reset();
    readyAtMicros_ = Clock().NowMicros() + static_cast<std::int64_t>(readySeconds_) * 1000000;
    if (display_) display_->HideBreak();
    // A listener may unsubscribe itself or another while it is told.
    const std::vector<RewardedVideoListener*> told = listeners_;
    const std::string network(kNetwork);
    for (RewardedVideoListener* listener : told) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        if (watched) listener->RewardedVideoCompleted(network, placement);
        else listener->RewardedVideoSkipped(network, placement);
    }
}

void LocalRewardedVideos::Subscribe(RewardedVideoListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void LocalRewardedVideos::Unsubscribe(RewardedVideoListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void LocalRewardedVideos::SetDisplay(RewardedBreakDisplay& display) {
    if (display_ != &display) DropBreak();
    display_ = &display;
}

void LocalRewardedVideos::ReleaseDisplay(RewardedBreakDisplay& display) {
    if (display_ != &display) return;
    DropBreak();
    display_ = nullptr;
}

// The screen the break was drawn on is gone: nobody saw it end, so nobody is told.
void LocalRewardedVideos::DropBreak() {
    if (!showing_) return;
    StopTicking();
    showing_.reset();
}

void LocalRewardedVideos::ClockRestarted() {
    // The tick went with the old clock, and its id may mean another call on the new one.
    tick_ = 0;
    secondsLeft_ = 0;
    showing_.reset();
    readyAtMicros_ = 0;
}

const std::string& LocalRewardedVideos::ShowingPlacement() const {
    static const std::string none;
    return showing_ ? *showing_ : none;
}

}  // namespace lifelong
