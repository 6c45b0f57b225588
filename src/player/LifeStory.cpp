// The life story's sampling on the game's clock, the reports of the game's actions, and the
// drawing of its view: five charts with their highest and lowest values, one time line, the
// milestones and the totals, in the player's number culture and language.
#include "player/LifeStory.h"

#include <algorithm>
#include <cmath>

#include "platform/ActionBinder.h"

#include "core/GameManager.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/ShortestNumber.h"
#include "core/Bar.h"

namespace lifelong {

namespace {

// One row for each chart. A row's position is also its index in series_, so both must keep the
// same order. The value function reads one number from a sample as a float, and isMoney chooses
// how FillSeries writes the high and low labels.
struct SeriesRule {
    std::string_view name;  // the parts are <name>Chart, <name>High and <name>Low
    float (*value)(const LifeSample&);
    bool isMoney;
};

// The loops over the charts stop at kSeries, not at the end of this table, so a row added here has
// no effect until kSeries grows with it.
constexpr SeriesRule kSeriesRules[] = {
    {"Money", [](const LifeSample& s) { return s.money; }, true},
    {"Level", [](const LifeSample& s) { return static_cast<float>(s.level); }, false},
    {"Hunger", [](const LifeSample& s) { return static_cast<float>(s.hunger); }, false},
    {"Happiness", [](const LifeSample& s) { return static_cast<float>(s.happiness); }, false},
    {"Energy", [](const LifeSample& s) { return static_cast<float>(s.energy); }, false},
};

// Builds the declaration of one part of one chart. The setter runs after this function has
// returned, so it holds index and member by copy. Its cast to LifeStory is right because Register
// adds these parts to the LifeStory type alone.
template <class Member>
PartDecl SeriesPart(std::size_t index, std::string_view suffix, PartWidget widget, Member member) {
    // The layout's part name is the row's name and the suffix joined: index 0 with "High" gives
    // "MoneyHigh".
    PartDecl decl{std::string(kSeriesRules[index].name) + std::string(suffix), {}, widget, {}, {}};
    decl.set = [index, member](Component& c, SceneObject* part) { member(static_cast<LifeStory&>(c), index, part); };
    return decl;
}

// Puts the number where the translated text has its first "{0}", since languages place it
// differently. A text without the mark still shows the number, at its end: "Level" with "5"
// becomes "Level 5".
std::string WithNumber(const DynamicText& text, const std::string& number) {
    std::string words = text.GetText();
    const std::size_t at = words.find("{0}");
    if (at == std::string::npos) return words + " " + number;
    return words.replace(at, 3, number);
}

// A bar's value and maximum, or zeros where the layout has no such bar.
void ReadBar(const Bar* bar, std::int32_t& value, std::int32_t& max) {
    // Nothing is written for an absent bar. The zeros are the defaults of LifeSample, so the
    // caller must pass a sample that is still fresh.
    if (!bar) return;
    value = bar->_value;
    max = bar->_maxValue;
}

// The maximums are saved with the values, though the charts draw the values alone.
void Bars(const GameManager& gm, LifeSample& sample) {
    ReadBar(gm.hunger, sample.hunger, sample.hungerMax);
    ReadBar(gm.happiness, sample.happiness, sample.happinessMax);
    ReadBar(gm.energy, sample.energy, sample.energyMax);
}


}  // namespace

void LifeStory::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LifeStory>(); });
    type.single = true;
    type.fields = {
        TextsField("StoryMinutes_LN", &LifeStory::StoryMinutes_LN),
        TextsField("StoryFirstJob_LN", &LifeStory::StoryFirstJob_LN),
        TextsField("StoryLevel_LN", &LifeStory::StoryLevel_LN),
        TextsField("StoryHouse_LN", &LifeStory::StoryHouse_LN),
        TextsField("StoryMarriage_LN", &LifeStory::StoryMarriage_LN),
        TextsField("StoryChild_LN", &LifeStory::StoryChild_LN),
        TextsField("StoryCompany_LN", &LifeStory::StoryCompany_LN),
        TextsField("StoryNoMilestones_LN", &LifeStory::StoryNoMilestones_LN),
    };
    // Each pass adds the three parts of one series, and the index given to SeriesPart sends each
    // part to its own place in series_.
    for (std::size_t i = 0; i < kSeries; ++i) {
        type.parts.push_back(SeriesPart(i, "Chart", PartWidget::Chart,
                                        [](LifeStory& s, std::size_t n, SceneObject* p) { s.series_[n].chart = p; }));
        type.parts.push_back(SeriesPart(i, "High", PartWidget::Label,
                                        [](LifeStory& s, std::size_t n, SceneObject* p) { s.series_[n].high = p; }));
        type.parts.push_back(SeriesPart(i, "Low", PartWidget::Label,
                                        [](LifeStory& s, std::size_t n, SceneObject* p) { s.series_[n].low = p; }));
    }
    type.parts.push_back(PartField("StoryTimeStart", &LifeStory::timeStart_, PartWidget::Label));
    type.parts.push_back(PartField("StoryTimeMiddle", &LifeStory::timeMiddle_, PartWidget::Label));
    type.parts.push_back(PartField("StoryTimeEnd", &LifeStory::timeEnd_, PartWidget::Label));
    // Declared without a widget kind, unlike the labels around it: FillTimeAxis only switches it
    // on or off and never sets its text.
    type.parts.push_back(PartField("StoryEmpty", &LifeStory::emptyText_));
    type.parts.push_back(PartField("MilestonesText", &LifeStory::milestonesText_, PartWidget::Label));
    type.parts.push_back(PartField("TotalTimeText", &LifeStory::totalTime_, PartWidget::Label));
    type.parts.push_back(PartField("TotalEarnedText", &LifeStory::totalEarned_, PartWidget::Label));
    type.parts.push_back(PartField("TotalShiftsText", &LifeStory::totalShifts_, PartWidget::Label));
    type.parts.push_back(PartField("TotalTripsText", &LifeStory::totalTrips_, PartWidget::Label));
    type.controllers = {ControllerField(&LifeStory::manager)};
    type.methods["FillLifeStory"] = Bind(&LifeStory::Fill);
}

// The log must be loaded before the first sample is taken. Add numbers a sample from the loaded
// minute count, and from an unloaded log it would begin again at minute 1 and write over a saved
// block.
void LifeStory::FirstLoad() {
    log_.Load(*Platform().store);
    Platform().scheduler->CallRepeating(kSampleSeconds, kSampleSeconds, [this] { TakeSample(); });
}

// Leaves the sample's minute at 0, because the log sets it in Add. The sample is saved whether or
// not the view is open.
void LifeStory::TakeSample() {
    LifeSample sample;
    sample.money = manager->money;
    sample.gems = manager->gem;
    sample.level = manager->level;
    sample.xp = manager->xp;
    Bars(*manager, sample);
    // The manager is not asked for this number. It is the last one FollowersChanged reported, or 0
    // before any report.
    sample.followers = static_cast<std::int32_t>(followers_);
    log_.Add(*Platform().store, sample);
    // A hidden view is not redrawn, which spares the work of five charts each minute.
    if (Object().ActiveInHierarchy()) Fill();
}

// ---- what the game reports ----

void LifeStory::Note(MilestoneKind kind, std::int32_t level) { log_.Note(*Platform().store, kind, level); }

// The event type is written with its namespace because inside the class the plain name means this
// method. The handlers below do the same.
void LifeStory::MoneyEarned(const lifelong::MoneyEarned& event) { log_.AddEarned(*Platform().store, event.amount); }

// Each shift tries to note the first job, and the log refuses all but the first, so no flag is
// needed here.
void LifeStory::ShiftWorked(const lifelong::ShiftWorked&) {
    log_.AddShift(*Platform().store);
    Note(MilestoneKind::FirstJob, 0);
}

void LifeStory::TripTaken(const lifelong::TripTaken&) { log_.AddTrip(*Platform().store); }

// A level reported a second time adds no milestone, since the log keeps each level once.
void LifeStory::LevelReached(const lifelong::LevelReached& event) { Note(MilestoneKind::Level, event.level); }

// ---- the view ----

void LifeStory::Fill() {
    for (std::size_t i = 0; i < kSeries; ++i) FillSeries(i);
    FillTimeAxis();
    FillMilestones();
    FillTotals();
}

// The chart gets at most kMostChartPoints points, but the high and low labels come from the whole
// history, so a label can show a peak that falls between two drawn points.
void LifeStory::FillSeries(std::size_t index) {
    const Series& series = series_[index];
    const SeriesRule& rule = kSeriesRules[index];
    const std::deque<LifeSample>& samples = log_.Samples();
    std::vector<float> points;
    const std::size_t count = samples.size();
    const std::size_t drawn = std::min(count, kMostChartPoints);
    for (std::size_t i = 0; i < drawn; ++i) {
        // Spreads the picks evenly and always includes both ends. With 1440 samples and 240
        // points, i = 1 takes sample 1439 / 239 = 6 and i = 239 takes sample 1439. With 240
        // samples or fewer, each is drawn once. A single sample is handled apart, as it would
        // divide by zero.
        const std::size_t at = drawn == 1 ? 0 : i * (count - 1) / (drawn - 1);
        points.push_back(rule.value(samples[at]));
    }
    // Points and marks are set before the check for an empty history, so an empty one hands the
    // chart empty lists too.
    series.chart->SetChartPoints(points);
    series.chart->SetChartMarks(MarksOnTimeLine());
    if (samples.empty()) {
        series.high->SetText("");
        series.low->SetText("");
        return;
    }
    // Starting from the first sample and not from 0 keeps the low true: for 500 and 800 it is 500.
    float high = rule.value(samples.front()), low = high;
    for (const LifeSample& sample : samples) {
        high = std::max(high, rule.value(sample));
        low = std::min(low, rule.value(sample));
    }
    // Values that are not money began as whole numbers, so the cast back drops no fraction.
    const auto text = [&](float v) {
        return rule.isMoney ? manager->MoneyFormat(v) : Count(static_cast<std::int64_t>(v));
    };
    series.high->SetText(text(high));
    series.low->SetText(text(low));
}

// Where each milestone of the shown span falls on it, from 0 (its first sample) to 1 (its last).
std::vector<float> LifeStory::MarksOnTimeLine() const {
    std::vector<float> marks;
    const std::deque<LifeSample>& samples = log_.Samples();
    if (samples.empty()) return marks;
    const std::int32_t first = samples.front().minute, last = samples.back().minute;
    for (const LifeMilestone& milestone : log_.Milestones()) {
        // A milestone's minute is the minutes played before it, so one of the minute before the
        // first sample still falls in the span, at its start.
        if (milestone.minute < first - 1 || milestone.minute > last) continue;
        // A milestone from the minute before the first sample is moved up to it. With samples from
        // 1 to 61, minute 0 gives 0 / 60 = 0 and minute 31 gives 30 / 60 = 0.5.
        const std::int32_t from = std::max(milestone.minute, first) - first;
        // With one sample the span has no length, so the mark goes to the end and 0 / 0 is
        // avoided.
        const float at = last == first ? 1.f : static_cast<float>(from) / static_cast<float>(last - first);
        // Milestones of the same minute share one mark. Comparing floats exactly works here
        // because equal minutes go through the same division.
        if (std::find(marks.begin(), marks.end(), at) == marks.end()) marks.push_back(at);
    }
    return marks;
}

void LifeStory::FillTimeAxis() {
    const std::deque<LifeSample>& samples = log_.Samples();
    if (emptyText_) emptyText_->SetActive(samples.empty());
    timeStart_->SetText(samples.empty() ? "" : Minutes(samples.front().minute));
    timeEnd_->SetText(samples.empty() ? "" : Minutes(samples.back().minute));
    // The middle tick only where there is a middle apart from both ends.
    const bool hasMiddle = samples.size() >= 3;
    // The sum is made in 64 bits because two large minutes could overflow 32. Minutes 1 and 60
    // give 30. With only two neighbouring samples, such as 1 and 2, the middle would round down to
    // the start.
    const std::int64_t middle = hasMiddle ? (std::int64_t{samples.front().minute} + samples.back().minute) / 2 : 0;
    timeMiddle_->SetText(hasMiddle ? Minutes(middle) : "");
}

void LifeStory::FillMilestones() {
    std::string text;
    for (const LifeMilestone& milestone : log_.Milestones()) {
        // The break goes before each entry but the first, so the text has no empty last line.
        if (!text.empty()) text += "\n";
        text += Minutes(milestone.minute) + " \u00b7 " + MilestoneName(milestone);
    }
    milestonesText_->SetText(text.empty() ? StoryNoMilestones_LN.GetText() : text);
}

// The totals come from the log's own counters and not from the samples, so they still cover the
// whole life after old samples are dropped.
void LifeStory::FillTotals() {
    totalTime_->SetText(Minutes(log_.Minutes()));
    totalEarned_->SetText(manager->MoneyFormat(log_.Earned()));
    totalShifts_->SetText(Count(log_.Shifts()));
    totalTrips_->SetText(Count(log_.Trips()));
}

std::string LifeStory::Minutes(std::int64_t minutes) const { return WithNumber(StoryMinutes_LN, Count(minutes)); }

// Groups the digits without their sign and then puts the culture's own sign in front. Callers pass
// numbers far from the 64-bit limit, so the negation cannot overflow.
std::string LifeStory::Count(std::int64_t count) const {
    const NumberCulture& culture = Platform().culture;
    const std::string digits = culture.GroupDigits(std::to_string(count < 0 ? -count : count));
    return count < 0 ? culture.NegativeSign() + digits : digits;
}

std::string LifeStory::MilestoneName(const LifeMilestone& milestone) const {
    switch (milestone.kind) {
        case MilestoneKind::FirstJob: return StoryFirstJob_LN.GetText();
        case MilestoneKind::Level: return WithNumber(StoryLevel_LN, Count(milestone.level));
        case MilestoneKind::House: return StoryHouse_LN.GetText();
        case MilestoneKind::Marriage: return StoryMarriage_LN.GetText();
        case MilestoneKind::Child: return StoryChild_LN.GetText();
        case MilestoneKind::Company: return StoryCompany_LN.GetText();
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new kind is not handled.
    return {};
}

// Writes plain numbers, not the player's culture, so the output is the same in any language. The
// bars' maximums and the followers are left out.
std::string LifeStory::Report(Screen& screen) {
    LifeStory* story = screen.First<LifeStory>();
    if (!story) return "no life story\n";
    std::string out;
    for (const LifeSample& s : story->log_.Samples()) {
        out += std::to_string(s.minute) + " " + ShortestText(s.money) + " " + std::to_string(s.gems) + " " +
               std::to_string(s.level) + " " + std::to_string(s.xp) + " " + std::to_string(s.hunger) + " " +
               std::to_string(s.happiness) + " " + std::to_string(s.energy) + "\n";
    }
    for (const LifeMilestone& m : story->log_.Milestones()) {
        out += std::to_string(m.minute) + " " + std::string(LifeStoryLog::KindName(m.kind));
        // Only a level-up has a number after its name, as in the saved text.
        if (m.kind == MilestoneKind::Level) out += " " + std::to_string(m.level);
        out += "\n";
    }
    return out;
}

}  // namespace lifelong
