// One-thread scheduler on a virtual clock. The host advances the clock (by real time in a
// browser or terminal, in fixed 1/20 s frames in the headless runner), and due calls run in
// order of their due time, ties in the order they were scheduled. A screen reload cancels all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace lifelong {

using TimerId = std::uint64_t;

class Scheduler {
public:
    using Action = std::function<void()>;
    using FrameAction = std::function<void(double deltaSeconds)>;

    // Runs `action` once, `delaySeconds` from now.
    TimerId CallOnce(double delaySeconds, Action action);
    // Runs `action` first after `firstDelaySeconds`, then every `periodSeconds`.
    TimerId CallRepeating(double firstDelaySeconds, double periodSeconds, Action action);
    // Runs `action` at every frame with the time since the previous frame.
    TimerId CallEveryFrame(FrameAction action);

    void Cancel(TimerId id);
    void CancelAll();

    // Moves the clock forward by `seconds` in one frame: due timers run, then frame calls.
    void AdvanceFrame(double seconds);
    // Moves the clock forward in frames of at most `frameSeconds`.
    void Advance(double seconds, double frameSeconds);

    double NowSeconds() const { return static_cast<double>(nowMicros_) / 1e6; }
    std::int64_t NowMicros() const { return nowMicros_; }

    // Seconds until the next timer is due; empty when none is scheduled.
    std::optional<double> SecondsToNextTimer() const;
    bool HasFrameCalls() const { return !frameCalls_.empty(); }

private:
    struct Timer {
        std::int64_t periodMicros;  // 0 for a one-shot call
        Action action;
    };
    using DueKey = std::pair<std::int64_t, TimerId>;  // due time, then order of scheduling

    void RunDueTimers();

    std::int64_t nowMicros_ = 0;
    TimerId nextId_ = 1;
    std::map<DueKey, Timer> timers_;
    std::map<TimerId, FrameAction> frameCalls_;
};

}  // namespace lifelong
