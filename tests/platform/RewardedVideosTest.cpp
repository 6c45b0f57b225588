// Our rewarded videos: a break counts down on the game's clock, completes at its end or is
// skipped when closed, tells each subscribed listener once, and the next is ready only a while
// later. On the game's screen the break covers everything and its close button skips it.
#include "platform/LocalRewardedVideos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "platform/StandardServices.h"
#include "rewards/RewardedBreakView.h"

namespace lifelong {
namespace {

// Keeps what the service asked it to draw, in order, and closes the break on request.
class RecordingDisplay : public RewardedBreakDisplay {
public:
    // The default timing is a break of 3 seconds and a wait of 10 until the next, which the waits
    // and logs in the tests rely on. The log is held by reference, so a display and its listeners
    // can write to one list and show who was called first.
    explicit RecordingDisplay(std::vector<std::string>& log, RewardedBreakTiming timing = {3, 10})
        : log_(log), timing_(timing) {}
    RewardedBreakTiming Timing() const override { return timing_; }
    void ShowBreak(int secondsLeft, std::function<void()> closeEarly) override {
        log_.push_back("show " + std::to_string(secondsLeft));
        // The service's closing call is kept, not run, so a test can choose the moment at which
        // the player closes the break.
        close_ = std::move(closeEarly);
    }
    void CountDown(int secondsLeft) override { log_.push_back("count " + std::to_string(secondsLeft)); }
    void HideBreak() override { log_.push_back("hide"); }
    // Needs a break to have been shown before, since calling an empty std::function throws.
    void PressClose() { close_(); }

private:
    std::vector<std::string>& log_;
    RewardedBreakTiming timing_;
    std::function<void()> close_;
};

class RecordingListener : public RewardedVideoListener {
public:
    RecordingListener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void RewardedVideoCompleted(const std::string& network, const std::string& placement) override {
        log_.push_back(name_ + " completed " + network + " " + placement);
        // Runs inside the service's own round of telling, after the line is logged, so a test can
        // change the subscriptions while listeners are still being told.
        if (onEvent) onEvent();
    }
    void RewardedVideoSkipped(const std::string& network, const std::string& placement) override {
        log_.push_back(name_ + " skipped " + network + " " + placement);
        if (onEvent) onEvent();
    }
    std::function<void()> onEvent;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The standard services' videos, initialised, with a display and one listener.
class RewardedVideosTest : public ::testing::Test {
public:
    RewardedVideosTest() {
        videos.Initialise();
        videos.SetDisplay(display);
        videos.Subscribe(listener);
    }

    // Moves the game's clock in steps of 0.05 seconds, so nothing here depends on real time. The
    // scheduler is looked up at each call, which lets the same helper drive the new clock after a
    // restart.
    void Wait(double seconds) { services.scheduler->Advance(seconds, 0.05); }

    // The order of these members matters: videos refers to an object owned by services, and
    // display and listener both hold a reference to log.
    StandardServices services;
    LocalRewardedVideos& videos = services.LocalVideos();
    std::vector<std::string> log;
    RecordingDisplay display{log};
    RecordingListener listener{log, "game"};
};

TEST_F(RewardedVideosTest, ABreakCountsDownEverySecondAndCompletesAtItsEnd) {
    ASSERT_TRUE(videos.Show("BonusAd"));
    EXPECT_TRUE(videos.IsShowing());
    EXPECT_EQ(videos.ShowingPlacement(), "BonusAd");
    // The numbers change one and two seconds in, so after 2.99 seconds two counts are logged. The
    // 0.01 that remains still reads as 1, since seconds left are rounded up, and the break is not
    // over.
    Wait(2.99);
    EXPECT_EQ(log, (std::vector<std::string>{"show 3", "count 2", "count 1"}));
    EXPECT_EQ(videos.SecondsLeft(), 1);
    Wait(0.01);
    // Hidden before the game hears of it, so what the game shows then is not under the break.
    EXPECT_EQ(log, (std::vector<std::string>{"show 3", "count 2", "count 1", "hide", "game completed Lifelong BonusAd"}));
    EXPECT_FALSE(videos.IsShowing());
    Wait(30);
    EXPECT_EQ(log.size(), 5u) << "a break ends once";
}

// At 1.5 seconds only the first count has come. The one due at 2 seconds must not follow the
// close, however long the clock runs on.
TEST_F(RewardedVideosTest, ClosingEarlySkipsAndStopsTheCountdown) {
    ASSERT_TRUE(videos.Show("PetAdoptAd"));
    Wait(1.5);
    display.PressClose();
    EXPECT_FALSE(videos.IsShowing());
    EXPECT_FALSE(videos.CloseEarly()) << "nothing left to close";
    Wait(10);
    EXPECT_EQ(log, (std::vector<std::string>{"show 3", "count 2", "hide", "game skipped Lifelong PetAdoptAd"}));
}

TEST_F(RewardedVideosTest, TheNextVideoIsReadyOnlyAWhileAfterTheLastEnds) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as their argument.
        void (*end)(RewardedVideosTest&);
    };
    const Case cases[] = {
        {"completed", [](RewardedVideosTest& t) { t.Wait(3); }},
        {"skipped", [](RewardedVideosTest& t) {
             t.Wait(0.5);
             t.display.PressClose();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the wait left by the row before run out, so that each row starts with a video
        // ready.
        Wait(60);
        ASSERT_TRUE(videos.IsReady("XPBooster"));
        ASSERT_TRUE(videos.Show("XPBooster"));
        // Readiness belongs to the service as a whole, not to a placement, so a break for
        // XPBooster holds back BonusAd as well.
        EXPECT_FALSE(videos.IsReady("BonusAd")) << "one break at a time";
        EXPECT_FALSE(videos.Show("BonusAd"));
        EXPECT_EQ(videos.ShowingPlacement(), "XPBooster");
        c.end(*this);
        ASSERT_FALSE(videos.IsShowing());
        // The ten seconds run from the end of the break, whether it was completed or skipped.
        // After 9.95 the next is still refused, and one more step of 0.05 makes it ready.
        Wait(9.95);
        EXPECT_FALSE(videos.IsReady("XPBooster"));
        EXPECT_FALSE(videos.Show("XPBooster"));
        Wait(0.05);
        EXPECT_TRUE(videos.IsReady("XPBooster"));
    }
}

// Each condition is taken away in turn: first a display without the runtime, then the runtime
// without a display. Only both together make a video ready, and neither the checks nor the refused
// Show draw anything.
TEST(RewardedVideosReadinessTest, NeedsTheRuntimeAndADisplay) {
    StandardServices services;
    LocalRewardedVideos& videos = services.LocalVideos();
    std::vector<std::string> log;
    RecordingDisplay display(log);
    EXPECT_FALSE(videos.IsInitialised());
    videos.SetDisplay(display);
    EXPECT_FALSE(videos.IsReady("BonusAd")) << "before the runtime is initialised";
    EXPECT_FALSE(videos.Show("BonusAd"));
    videos.Initialise();
    videos.ReleaseDisplay(display);
    EXPECT_FALSE(videos.IsReady("BonusAd")) << "with nowhere to draw the break";
    videos.SetDisplay(display);
    EXPECT_TRUE(videos.IsReady("BonusAd"));
    EXPECT_TRUE(log.empty());
}

TEST(RewardedVideosReadinessTest, ShareTheRuntimeWithTheGameServices) {
    StandardServices services;
    services.gameServices->InitialiseRuntime();
    EXPECT_TRUE(services.LocalVideos().IsInitialised()) << "the game services started it first";

    // A second set of services is needed for the other direction, because in the first one the
    // runtime is already running.
    StandardServices other;
    other.LocalVideos().Initialise();
    EXPECT_TRUE(other.gameServices->IsRuntimeInitialised()) << "the videos started it first";
}

// The second Subscribe of the same listener adds nothing, and listeners are told in the order in
// which they subscribed.
TEST_F(RewardedVideosTest, OnlySubscribedListenersHearAndEachOnce) {
    RecordingListener other(log, "other");
    videos.Subscribe(other);
    videos.Subscribe(other);
    ASSERT_TRUE(videos.Show("BonusAd"));
    Wait(3);
    EXPECT_EQ(log, (std::vector<std::string>{"show 3", "count 2", "count 1", "hide", "game completed Lifelong BonusAd",
                                             "other completed Lifelong BonusAd"}));

    // A listener that goes away while told: the one it took along hears nothing.
    log.clear();
    // This works because listener subscribed before other: its handler removes other before that
    // one's turn comes, and the round already under way has to respect it.
    listener.onEvent = [&] { videos.Unsubscribe(other); };
    Wait(10);
    ASSERT_TRUE(videos.Show("BonusAd"));
    display.PressClose();
    EXPECT_EQ(log, (std::vector<std::string>{"show 3", "hide", "game skipped Lifelong BonusAd"}));

    log.clear();
    // The second call finds nothing to remove and must do no harm. With no listener left, the
    // break still counts down and hides as before.
    videos.Unsubscribe(listener);
    videos.Unsubscribe(listener);
    Wait(10);
    ASSERT_TRUE(videos.Show("BonusAd"));
    Wait(3);
    EXPECT_EQ(log, (std::vector<std::string>{"show 3", "count 2", "count 1", "hide"}));
}

// The old display gets no hide and the listener hears of neither an end nor a skip. The log stays
// at its first line even after ten seconds, so no tick is left running.
TEST_F(RewardedVideosTest, ABreakWhoseScreenIsGoneEndsUntoldAndItsTickStops) {
    ASSERT_TRUE(videos.Show("BonusAd"));
    std::vector<std::string> laterLog;
    RecordingDisplay later(laterLog);
    // A later screen set its display before the old one went away: the old one's release
    // leaves it in place.
    videos.SetDisplay(later);
    videos.ReleaseDisplay(display);
    EXPECT_FALSE(videos.IsShowing());
    Wait(10);
    EXPECT_EQ(log, (std::vector<std::string>{"show 3"}));
    EXPECT_TRUE(laterLog.empty());
    EXPECT_TRUE(videos.IsReady("BonusAd")) << "a break nobody saw end does not delay the next";
    // The next break is drawn on the later display, so releasing the old one did not remove it.
    ASSERT_TRUE(videos.Show("BonusAd"));
    EXPECT_EQ(laterLog, (std::vector<std::string>{"show 3"}));
}

TEST_F(RewardedVideosTest, ANewClockStartsReadyAndKeepsItsOwnTimers) {
    ASSERT_TRUE(videos.Show("BonusAd"));
    Wait(3);
    ASSERT_FALSE(videos.IsReady("BonusAd"));
    // Right after a break the next would be ten seconds away. The new clock does not take over
    // that wait, so a video is ready at once.
    services.RestartClock();
    EXPECT_TRUE(videos.IsReady("BonusAd")) << "the wait was measured on the old clock";

    // A break cut off while its clock is replaced: its tick's id means another call on the new one.
    ASSERT_TRUE(videos.Show("BonusAd"));
    services.RestartClock();
    // Replacing the clock ends the break by itself, before any display is released.
    EXPECT_FALSE(videos.IsShowing());
    bool ran = false;
    for (int i = 0; i < 3; ++i) services.scheduler->CallOnce(1, [&] { ran = true; });
    videos.ReleaseDisplay(display);
    Wait(1);
    EXPECT_TRUE(ran);
}

// A length of 0 is raised to one second, so the break is shown with 1 and ends after one tick. A
// wait of 0 stays as it is, and the next video is ready at once.
TEST_F(RewardedVideosTest, ABreakLastsAtLeastASecond) {
    std::vector<std::string> shortLog;
    RecordingDisplay instant(shortLog, {0, 0});
    videos.SetDisplay(instant);
    ASSERT_TRUE(videos.Show("BonusAd"));
    EXPECT_EQ(shortLog, (std::vector<std::string>{"show 1"}));
    Wait(1);
    EXPECT_EQ(shortLog, (std::vector<std::string>{"show 1", "hide"}));
    EXPECT_TRUE(videos.IsReady("BonusAd"));
}

// ---- The break on the game's screen --------------------------------------------------------

int BreakField(const std::string& field) {
    // Reads the number from the shipped layout, so the tests below follow the content when its
    // break or wait is changed.
    return test::ShippedObject(test::ComponentOfType("RewardedBreakView"))[field].get<int>();
}

// The runner on the shipped content, a life begun, a recorder of how videos end.
class RewardedBreakScreenTest : public ::testing::Test {
protected:
    RewardedBreakScreenTest() {
        game.Load({"playerName string Ada", "nationality string Albania", "selectedAvatar int 3"});
        videos().Subscribe(listener);
    }
    // The listener is declared after the game and therefore destroyed before it. Unsubscribing
    // here keeps the service from holding a listener that is gone.
    ~RewardedBreakScreenTest() override { videos().Unsubscribe(listener); }

    // The cast is unchecked, so the runner's platform has to use our own videos here. Service and
    // view are looked up at each use, as the game may have been reloaded in between.
    LocalRewardedVideos& videos() { return static_cast<LocalRewardedVideos&>(*game.Host().Platform().rewardedVideos); }
    SceneObject& View() { return game.At("//RewardedBreak"); }

    test::RunnerGame game;
    std::vector<std::string> log;
    RecordingListener listener{log, "game"};
};

TEST_F(RewardedBreakScreenTest, TheBreakCoversTheScreenAndCountsDownItsContentLength) {
    const int length = BreakField("breakSeconds");
    ASSERT_TRUE(videos().Show("BonusAd"));
    EXPECT_TRUE(View().ActiveInHierarchy());
    EXPECT_EQ(game.At("//BreakCountdown").label->text, std::to_string(length));
    // The bar fills while the label counts down: after length - 1 seconds it stands at length - 1
    // and the label at 1.
    EXPECT_EQ(game.At("//BreakProgress").slider->max, static_cast<float>(length));
    EXPECT_EQ(game.At("//Tabs/FoodTab").CoveredBy(), &View()) << "no tap reaches the game during a break";
    // The error window's close button has to be covered too, so the break lies above other windows
    // and not just above the tabs.
    EXPECT_EQ(game.At("//ErrorObject/CloseButton").CoveredBy(), &View());

    game.Wait(length - 1);
    EXPECT_EQ(game.At("//BreakCountdown").label->text, "1");
    EXPECT_EQ(game.At("//BreakProgress").slider->value, static_cast<float>(length - 1));
    EXPECT_TRUE(log.empty());
    game.Wait(1);
    EXPECT_FALSE(View().ActiveSelf());
    EXPECT_EQ(game.At("//Tabs/FoodTab").CoveredBy(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"game completed Lifelong BonusAd"}));
}

TEST_F(RewardedBreakScreenTest, TheCloseButtonSkipsAndTheNextIsReadyAfterTheContentsWait) {
    const int wait = BreakField("readySeconds");
    ASSERT_TRUE(videos().Show("MaxHungerAd"));
    game.Wait(1);
    game.Click("//BreakClose");
    EXPECT_FALSE(View().ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"game skipped Lifelong MaxHungerAd"}));
    // One step of the clock short of the wait, so the refusal and the readiness after it mark the
    // exact moment.
    game.Wait(wait - 0.05);
    EXPECT_FALSE(videos().Show("MaxHungerAd"));
    game.Wait(0.05);
    ASSERT_TRUE(videos().Show("MaxHungerAd"));
    // The skipped break had already lost a second, so the full length shows that its countdown is
    // not carried over.
    EXPECT_EQ(game.At("//BreakCountdown").label->text, std::to_string(BreakField("breakSeconds"))) << "a fresh countdown";
}

// The reload takes the old view away in the middle of the break. Waiting a full length on the new
// screen would bring out a tick left over from before, which would end in a message to the
// listener.
TEST_F(RewardedBreakScreenTest, AReloadDuringABreakEndsItUntoldOnTheNewScreen) {
    ASSERT_TRUE(videos().Show("BonusAd"));
    game.Reload();
    EXPECT_FALSE(videos().IsShowing());
    EXPECT_FALSE(View().ActiveSelf());
    game.Wait(BreakField("breakSeconds"));
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(videos().Show("BonusAd")) << "the new screen draws the next break";
    EXPECT_TRUE(View().ActiveInHierarchy());
}

TEST(RewardedBreakContentTest, MistakesOfTheViewStopTheLoad) {
    struct Case {
        const char* name;
        const char* field;
        test::ContentJson value;
        const char* problem;
    };
    // The first two rows go just below the allowed range: a break needs at least 1 second, while a
    // wait of 0 would be accepted. The other three name an object of the same view that lacks the
    // part asked for, such as the progress bar, which has a slider but no label.
    const Case cases[] = {
        {"no break", "breakSeconds", 0, "expected an integer from 1 to 60"},
        {"a negative wait", "readySeconds", -1, "expected an integer from 0 to 3600"},
        {"a countdown that is no label", "countdownText", "BreakProgress", "has no label"},
        {"a progress bar that is no slider", "progressBar", "BreakCountdown", "has no slider"},
        {"a close button that is no button", "closeButton", "BreakCloseHint", "has no button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row edits one field in its own copy of the content, so the one problem reported
        // can only come from that field.
        test::CustomGame game([&](test::ContentFiles& files) {
            test::EditLayout(files, test::ComponentOfType("RewardedBreakView"),
                             [&](test::ContentJson& component) { component[c.field] = c.value; });
        });
        const auto error = game.TryStart();
        ASSERT_TRUE(error.has_value());
        // The file is found by searching the layouts for the component, so moving the view to
        // another file does not break the test.
        EXPECT_EQ(error->file, test::ShippedLayoutFileHolding("\"type\": \"RewardedBreakView\""));
        EXPECT_EQ(error->entry, "Screen/Managers/RewardedVideos");
        EXPECT_EQ(error->field, c.field);
        // Only a part of the problem has to match, and on failure the whole message is printed.
        EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->Message();
    }
}

}  // namespace
}  // namespace lifelong
