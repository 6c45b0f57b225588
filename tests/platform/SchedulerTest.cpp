// The virtual clock: when timers and frame calls run, in which order, and how they stop.
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lifelong {
namespace {

// A frame of 50000 microseconds, so twenty frames make a second.
constexpr double kFrame = 1.0 / 20;

// Each fired call is noted with the clock as the action saw it.
class SchedulerTest : public ::testing::Test {
protected:
    // The clock is read when the action runs, not when Note is called. An action made with "a"
    // that runs at 0.3 seconds notes "a@300000".
    Scheduler::Action Note(std::string what) {
        return [this, what] { fired.push_back(what + "@" + std::to_string(scheduler.NowMicros())); };
    }

    Scheduler scheduler;
    std::vector<std::string> fired;
};

TEST_F(SchedulerTest, OneShotRunsOnceWhenItsDelayHasPassed) {
    scheduler.CallOnce(0.3, Note("a"));
    scheduler.AdvanceFrame(0.2);
    EXPECT_TRUE(fired.empty());
    // This frame ends exactly at the due time, 300000, and the timer must run in it. The long
    // frame after it shows that it does not run again.
    scheduler.AdvanceFrame(0.1);
    scheduler.AdvanceFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@300000"}));
}

TEST_F(SchedulerTest, RepeatingWaitsTheFirstDelayThenEveryPeriod) {
    scheduler.CallRepeating(1.0, 0.25, Note("r"));
    // The next call would be due at 1.75 seconds, after the end. The three due times are multiples
    // of the frame length, so the noted clock equals them.
    scheduler.Advance(1.6, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"r@1000000", "r@1250000", "r@1500000"}));
}

TEST_F(SchedulerTest, RepeatingFasterThanTheFrameCatchesUpWithinTheFrame) {
    int count = 0;
    scheduler.CallRepeating(0.01, 0.01, [&] { ++count; });
    // Calls are due at 10, 20, 30, 40 and 50 milliseconds. The last falls on the end of the frame
    // and still belongs to it. Another 0.95 seconds makes one second, or 100 calls.
    scheduler.AdvanceFrame(kFrame);
    EXPECT_EQ(count, 5);
    scheduler.Advance(0.95, kFrame);
    EXPECT_EQ(count, 100);
}

TEST_F(SchedulerTest, DueAtTheSameTimeRunInSchedulingOrder) {
    scheduler.CallOnce(0.5, Note("first"));
    scheduler.CallRepeating(0.5, 1.0, Note("second"));
    scheduler.CallOnce(0.5, Note("third"));
    scheduler.CallOnce(0.4, Note("earlier"));
    // One long frame covers all the due times, so each note shows the clock at the end of the
    // frame. The order still goes by due time first and by scheduling order among equals. The
    // repeating timer is next due at 1.5 seconds, so it appears once.
    scheduler.AdvanceFrame(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"earlier@1000000", "first@1000000", "second@1000000",
                                               "third@1000000"}));
}

TEST_F(SchedulerTest, CancelledTimersNeverRun) {
    const TimerId once = scheduler.CallOnce(0.1, Note("once"));
    const TimerId repeating = scheduler.CallRepeating(0.1, 0.1, Note("repeating"));
    scheduler.CallOnce(0.1, Note("kept"));
    scheduler.Cancel(once);
    scheduler.Cancel(repeating);
    scheduler.Cancel(9999);  // unknown ids are ignored
    // The kept timer shares its due time with the cancelled ones, which shows that cancelling
    // takes out only the id it names.
    scheduler.Advance(1.0, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"kept@100000"}));
}

TEST_F(SchedulerTest, RepeatingTimerCanCancelItselfInsideItsAction) {
    int count = 0;
    TimerId id = 0;
    // The action captures id by reference, because the id is known only once CallRepeating has
    // returned. It is filled in before the first call runs.
    id = scheduler.CallRepeating(0.1, 0.1, [&] {
        if (++count == 3) scheduler.Cancel(id);
    });
    scheduler.Advance(2.0, kFrame);
    EXPECT_EQ(count, 3);
    // Putting the timer back after its action, without looking at the cancel made inside it, would
    // leave one waiting here.
    EXPECT_FALSE(scheduler.SecondsToNextTimer().has_value());
}

TEST_F(SchedulerTest, TimerCanCancelAnotherDueInTheSameFrame) {
    TimerId victim = 0;
    // The victim is due in the same frame but scheduled later. A cancel must therefore still count
    // for timers that are already due when the frame starts running them.
    scheduler.CallOnce(0.1, [&] { scheduler.Cancel(victim); });
    victim = scheduler.CallOnce(0.1, Note("victim"));
    scheduler.AdvanceFrame(0.2);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SchedulerTest, CancelAllDropsTimersAndFrameCalls) {
    int frames = 0;
    scheduler.CallOnce(0.1, Note("once"));
    scheduler.CallRepeating(0.1, 0.1, Note("repeating"));
    scheduler.CallEveryFrame([&](double) { ++frames; });
    scheduler.CancelAll();
    scheduler.Advance(1.0, kFrame);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(scheduler.HasFrameCalls());
    EXPECT_FALSE(scheduler.SecondsToNextTimer().has_value());
}

TEST_F(SchedulerTest, FrameCallsGetTheFrameDeltaAfterTheTimersOfTheFrame) {
    std::vector<double> deltas;
    scheduler.CallOnce(0.05, Note("timer"));
    scheduler.CallEveryFrame([&](double delta) {
        deltas.push_back(delta);
        fired.push_back("frame");
    });
    scheduler.AdvanceFrame(0.05);
    scheduler.AdvanceFrame(0.02);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_DOUBLE_EQ(deltas[0], 0.05);
    EXPECT_DOUBLE_EQ(deltas[1], 0.02);
    EXPECT_EQ(fired, (std::vector<std::string>{"timer@50000", "frame", "frame"}));
}

TEST_F(SchedulerTest, FrameCallCancelledByAnEarlierOneDoesNotRunThatFrame) {
    int later = 0;
    TimerId laterId = 0;
    // Frame calls run in the order they were added, so this one goes first. It reads laterId by
    // reference, which the next line fills before the frame runs.
    const TimerId cancelling = scheduler.CallEveryFrame([&](double) { scheduler.Cancel(laterId); });
    laterId = scheduler.CallEveryFrame([&](double) { ++later; });
    scheduler.AdvanceFrame(kFrame);
    EXPECT_EQ(later, 0);
    scheduler.Cancel(cancelling);
    EXPECT_FALSE(scheduler.HasFrameCalls());
}

TEST_F(SchedulerTest, AdvanceSplitsIntoFramesWithAShorterLastOne) {
    std::vector<std::int64_t> frameEnds;
    scheduler.CallEveryFrame([&](double) { frameEnds.push_back(scheduler.NowMicros()); });
    // 120000 microseconds give two full frames and a rest of 20000. The clock stops exactly at the
    // asked time instead of running a full third frame.
    scheduler.Advance(0.12, kFrame);
    EXPECT_EQ(frameEnds, (std::vector<std::int64_t>{50000, 100000, 120000}));
    EXPECT_EQ(scheduler.NowMicros(), 120000);
}

TEST_F(SchedulerTest, AdvanceInTwentiethsIsDeterministic) {
    // Puts the same timers and frame call on a given scheduler, so that the two logs can differ
    // only through the way the clock is moved.
    auto run = [](Scheduler& s, std::vector<std::string>& log) {
        auto note = [&s, &log](std::string what) {
            return [&s, &log, what] { log.push_back(what + "@" + std::to_string(s.NowMicros())); };
        };
        s.CallOnce(0.333, note("once"));
        s.CallRepeating(0.1, 0.7, note("repeat"));
        s.CallEveryFrame([&s, &log](double delta) {
            // Logging only at half seconds keeps the log short. The clock counts whole
            // microseconds and ten frames make 500000, so the remainder is exactly zero there.
            if (s.NowMicros() % 500000 == 0) log.push_back("frame+" + std::to_string(delta));
        });
    };
    Scheduler byAdvance;
    Scheduler byFrames;
    std::vector<std::string> advanceLog;
    std::vector<std::string> framesLog;
    run(byAdvance, advanceLog);
    run(byFrames, framesLog);
    byAdvance.Advance(3.0, kFrame);
    // Sixty frames of 50000 microseconds make the same 3000000 that the single Advance covers.
    for (int i = 0; i < 60; ++i) byFrames.AdvanceFrame(kFrame);
    EXPECT_EQ(advanceLog, framesLog);
    EXPECT_EQ(byAdvance.NowMicros(), 3000000);
    EXPECT_EQ(byFrames.NowMicros(), 3000000);
    // Timers land on the first frame at or after their due time.
    EXPECT_EQ(advanceLog.front(), "repeat@100000");
    // Due at 333000, between the frames ending at 300000 and 350000. The repeating timer is next
    // due at 0.1 + 0.7 seconds, which is a frame end.
    EXPECT_NE(std::find(advanceLog.begin(), advanceLog.end(), "once@350000"), advanceLog.end());
    EXPECT_NE(std::find(advanceLog.begin(), advanceLog.end(), "repeat@800000"), advanceLog.end());
}

TEST_F(SchedulerTest, SecondsToNextTimerCountsDownToTheEarliest) {
    EXPECT_FALSE(scheduler.SecondsToNextTimer().has_value());
    scheduler.CallEveryFrame([](double) {});
    EXPECT_FALSE(scheduler.SecondsToNextTimer().has_value());  // frame calls are not timers
    scheduler.CallOnce(2.5, [] {});
    scheduler.CallOnce(4.0, [] {});
    ASSERT_TRUE(scheduler.SecondsToNextTimer().has_value());
    EXPECT_DOUBLE_EQ(*scheduler.SecondsToNextTimer(), 2.5);
    scheduler.AdvanceFrame(1.0);
    EXPECT_DOUBLE_EQ(*scheduler.SecondsToNextTimer(), 1.5);
    scheduler.AdvanceFrame(1.5);
    // The same number comes from another timer: the first ran when the clock reached 2.5, and the
    // second is due at 4.0, so 1.5 seconds remain.
    EXPECT_DOUBLE_EQ(*scheduler.SecondsToNextTimer(), 1.5);
}

TEST_F(SchedulerTest, ZeroDelayScheduledInsideATimerRunsInTheSameAdvance) {
    // The inner timers are due at the current clock, so the frame must look for due timers again
    // after each action and not only once at its start.
    scheduler.CallOnce(0.1, [&] {
        fired.push_back("outer");
        scheduler.CallOnce(0, Note("inner"));
        scheduler.CallOnce(-1, Note("negative"));  // a past delay counts as now
    });
    scheduler.AdvanceFrame(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner@100000", "negative@100000"}));
}

TEST_F(SchedulerTest, ZeroPeriodRepeatingStillLetsTheClockMoveOn) {
    int count = 0;
    TimerId id = 0;
    id = scheduler.CallRepeating(0, 0, [&] {
        // All 1000 calls must fit into one frame of 50000 microseconds. The cancel ends the
        // repetition, and the clock must still reach the end of the frame.
        if (++count == 1000) scheduler.Cancel(id);
    });
    scheduler.AdvanceFrame(kFrame);
    EXPECT_EQ(count, 1000);
    EXPECT_EQ(scheduler.NowMicros(), 50000);
}

}  // namespace
}  // namespace lifelong
