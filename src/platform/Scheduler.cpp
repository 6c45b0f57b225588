// Timers live in a map ordered by (due time, id), so the next one due is always the first.
#include "platform/Scheduler.h"

#include <cmath>
#include <vector>

namespace lifelong {

namespace {

// Runs timed and per-frame actions on a clock of whole microseconds that moves on in AdvanceFrame.
// Advance cuts a longer span into frames, and each frame moves the clock, runs the due timers,
// then makes the frame calls. Both sorts draw ids from one counter, so Cancel takes either.
// Negative and NaN times count as zero.
std::int64_t ToMicros(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

}  // namespace

TimerId Scheduler::CallOnce(double delaySeconds, Action action) {
    const TimerId id = nextId_++;
    timers_.emplace(DueKey{nowMicros_ + ToMicros(delaySeconds), id}, Timer{0, std::move(action)});
    return id;
}

TimerId Scheduler::CallRepeating(double firstDelaySeconds, double periodSeconds, Action action) {
    const TimerId id = nextId_++;
    std::int64_t period = ToMicros(periodSeconds);
    if (period == 0) period = 1;  // a zero period would never let the clock move on
    timers_.emplace(DueKey{nowMicros_ + ToMicros(firstDelaySeconds), id}, Timer{period, std::move(action)});
    return id;
}

TimerId Scheduler::CallEveryFrame(FrameAction action) {
    const TimerId id = nextId_++;
    frameCalls_.emplace(id, std::move(action));
    return id;
}

void Scheduler::Cancel(TimerId id) {
    frameCalls_.erase(id);
    // The map is ordered by due time first, so finding an id takes a walk through it.
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->first.second == id) {
            timers_.erase(it);
            return;
        }
    }
}

void Scheduler::CancelAll() {
    timers_.clear();
    frameCalls_.clear();
}

// The first timer is looked up afresh each round, so one added by an action runs in this pass if
// already due. A 0.25 s repeating timer runs four times in a 1 s frame.
void Scheduler::RunDueTimers() {
    while (!timers_.empty() && timers_.begin()->first.first <= nowMicros_) {
        auto node = timers_.extract(timers_.begin());
        Timer& timer = node.mapped();
        if (timer.periodMicros > 0) {
            // Re-arm before running, so the action may cancel its own timer.
            Action action = timer.action;
            // Counting from the old due time, not from now, keeps late frames from shifting the
            // rhythm.
            node.key().first += timer.periodMicros;
            timers_.insert(std::move(node));
            action();
        } else {
            timer.action();
        }
    }
}

void Scheduler::AdvanceFrame(double seconds) {
    nowMicros_ += ToMicros(seconds);
    RunDueTimers();
    if (frameCalls_.empty()) return;
    // The ids are copied because a call may add or cancel others; one added now waits for the next
    // frame.
    std::vector<TimerId> ids;
    ids.reserve(frameCalls_.size());
    for (const auto& [id, call] : frameCalls_) ids.push_back(id);
    for (TimerId id : ids) {
        auto it = frameCalls_.find(id);
        if (it == frameCalls_.end()) continue;  // cancelled by an earlier call of this frame
        // The copy keeps the action alive if it cancels itself.
        FrameAction call = it->second;
        call(seconds);
    }
}

void Scheduler::Advance(double seconds, double frameSeconds) {
    std::int64_t remaining = ToMicros(seconds);
    // Without a positive frame length the whole span is one step; 1 s in 0.3 s frames gives 0.3,
    // 0.3, 0.3 and 0.1.
    const std::int64_t frame = ToMicros(frameSeconds) > 0 ? ToMicros(frameSeconds) : remaining;
    while (remaining > 0) {
        const std::int64_t step = remaining < frame ? remaining : frame;
        AdvanceFrame(static_cast<double>(step) / 1e6);
        remaining -= step;
    }
}

// Frame calls are not counted: with no timers the result is empty even if some are registered.
std::optional<double> Scheduler::SecondsToNextTimer() const {
    if (timers_.empty()) return std::nullopt;
    const std::int64_t due = timers_.begin()->first.first - nowMicros_;
    return due > 0 ? static_cast<double>(due) / 1e6 : 0.0;
}

}  // namespace lifelong
