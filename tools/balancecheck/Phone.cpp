// A press is a gap of two to four seconds of game time and then the tap; the calendar is kept by
// the stand-in and moved at each opening of the game, as the web time would be.
#include "balancecheck/Phone.h"

#include <cmath>
#include <cstdio>


namespace lifelong::balance {

namespace {

constexpr double kLeastGap = 2, kMostGap = 4;  // seconds between two presses

// "YYYY-MM-DD" `days` after `first`.
std::string DayAfter(const std::string& first, int days) {
    int y = std::stoi(first.substr(0, 4)), m = std::stoi(first.substr(5, 2)), d = std::stoi(first.substr(8, 2));
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < days; ++i) {
        // Walking a day at a time lets the month and year roll over by themselves: 28 days after
        // 2027-01-04 is 2027-02-01.
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const int length = m == 2 && leap ? 29 : kMonthDays[m - 1];
        if (++d > length) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

}  // namespace

// The player's dice get a number of their own, 7936 for seed 1, while the game is given the seed
// itself.
Phone::Phone(const std::string& contentDir, std::uint64_t seed)
    : contentDir_(contentDir), seed_(seed), dice_(seed * 7919 + 17), standin_(kFirstDay) {}

bool Phone::Start() {
    if (standin_.Start() <= 0) {
        problem_ = "the stand-in time service did not start";
        return false;
    }
    RunnerOptions options;
    options.contentDir = contentDir_;
    options.seed = seed_;
    options.timeService = standin_.BaseUrl();
    options.today = kFirstDay;
    runner_ = std::make_unique<HeadlessRunner>(options, sink_, sink_);
    if (!runner_->Start()) {
        problem_ = "the game did not start: " + sink_.str();
        return false;
    }
    SetDate();
    // Navigation goes through PressNow, so it costs a gap and a count like any press, without
    // entering Tap again.
    roads_ = std::make_unique<RoadCache>([this](SceneObject& press) { return PressNow(press); });
    LeaveOpen(3);  // the loading screen
    return true;
}

double Phone::HourOfDay() const { return std::fmod(seconds_ / 3600.0 + kStartHour, 24.0); }

std::string Phone::Today() const { return DayAfter(kFirstDay, Day()); }

void Phone::SetDate() {
    const std::string today = Today();
    // Today is compared first, so the commands go out once per new date, to the web date and the
    // device date together.
    if (today == dateSet_) return;
    dateSet_ = today;
    runner_->Execute("service date " + today);
    runner_->Execute("device-date " + today);
}

void Phone::Gap() {
    std::uniform_real_distribution<double> gap(kLeastGap, kMostGap);
    const double seconds = std::round(gap(dice_) * 20) / 20;  // whole frames
    runner_->Execute("wait " + std::to_string(seconds));
    seconds_ += seconds;
    playSeconds_ += seconds;
}

bool Phone::PressNow(SceneObject& button) {
    const std::uint32_t id = button.Id();
    Gap();
    ++presses_;
    // The button may have gone in the seconds the finger took (a falling bonus item does).
    SceneObject* still = GetScreen().FindById(id);
    return still && runner_->Press(*still);
}

bool Phone::Tap(SceneObject& button) {
    // A changed reload count means the screen was rebuilt, and roads learned on the old one may
    // lead nowhere.
    if (Host().Reloads() != reloadsSeen_) reloadsSeen_ = Host().Reloads(), roads_->Forget();
    const std::uint32_t id = button.Id();
    roads_->BringOnScreen(GetScreen(), button);
    SceneObject* still = GetScreen().FindById(id);
    return still && PressNow(*still);
}

bool Phone::Type(SceneObject& input, const std::string& text) {
    const std::uint32_t id = input.Id();
    roads_->BringOnScreen(GetScreen(), input);
    Gap();
    ++presses_;
    SceneObject* still = GetScreen().FindById(id);
    return still && runner_->Type(*still, text);
}

void Phone::WatchBreak() {
    // The break's length is the game's to decide, so it is measured on its clock and added to both
    // the calendar and the play time.
    const double before = Host().Platform().scheduler->NowSeconds();
    runner_->Execute("ad complete");
    const double watched = Host().Platform().scheduler->NowSeconds() - before;
    seconds_ += watched;
    playSeconds_ += watched;
}

// Moves the calendar but not the play time, and the date follows only after the wait.
void Phone::LeaveOpen(double seconds) {
    runner_->Execute("wait " + std::to_string(seconds));
    seconds_ += seconds;
    SetDate();
}

// The game's clock stands still here; only the calendar jumps. The date is set before the restart
// so that what runs at load sees the new day.
void Phone::CloseFor(double seconds) {
    seconds_ += seconds;
    SetDate();
    runner_->Execute("restart");
    ++restarts_;
    reloadsSeen_ = 0;
    roads_->Forget();
    LeaveOpen(3);
}

}  // namespace lifelong::balance
