// The life story: takes a sample of the life every minute of play on the game's clock, notes the
// milestones and totals the game reports, and fills the life-story view (its charts, their
// ticks, the milestones and the totals) when the view opens and, while it is open, at each sample.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"
#include "player/LifeStoryLog.h"

namespace lifelong {

class GameManager;
class Screen;

class LifeStory : public Component {
public:
    static constexpr std::string_view kTypeName = "LifeStory";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr double kSampleSeconds = 60;
    // At most this many points of a chart are drawn; a longer history is thinned evenly.
    static constexpr std::size_t kMostChartPoints = 240;

    // Reads the saved history and starts the minute's timer.
    void FirstLoad() override;
    // Draws the whole view from the history.
    void Fill();

    void TakeSample();
    const LifeStoryLog& Log() const { return log_; }

    // What the rest of the game tells it.
    void MoneyEarned(const lifelong::MoneyEarned& event);
    void ShiftWorked(const lifelong::ShiftWorked&);
    void TripTaken(const lifelong::TripTaken&);
    void LevelReached(const lifelong::LevelReached& event);
    void HouseBought(const lifelong::HouseBought&) { Note(MilestoneKind::House, 0); }
    void Married(const lifelong::Married&) { Note(MilestoneKind::Marriage, 0); }
    void ChildBorn(const lifelong::ChildBorn&) { Note(MilestoneKind::Child, 0); }
    void CompanyFounded(const lifelong::CompanyFounded&) { Note(MilestoneKind::Company, 0); }
    void FollowersChanged(const lifelong::FollowersChanged& event) { followers_ = event.followers; }

    // The runner's `story`: the samples, one a line ("minute money gems level xp hunger
    // happiness energy"), then the milestones ("minute name").
    static std::string Report(Screen& screen);

    DynamicText StoryMinutes_LN, StoryFirstJob_LN, StoryLevel_LN, StoryHouse_LN, StoryMarriage_LN, StoryChild_LN,
        StoryCompany_LN, StoryNoMilestones_LN;

private:
    struct Series {
        SceneObject* chart = nullptr;
        SceneObject* high = nullptr;
        SceneObject* low = nullptr;
    };
    static constexpr std::size_t kSeries = 5;  // money, level, hunger, happiness, energy

    void FillSeries(std::size_t index);
    void FillTimeAxis();
    void FillMilestones();
    void FillTotals();
    std::vector<float> MarksOnTimeLine() const;
    std::string Minutes(std::int64_t minutes) const;
    std::string Count(std::int64_t count) const;
    std::string MilestoneName(const LifeMilestone& milestone) const;
    void Note(MilestoneKind kind, std::int32_t level);

    LifeStoryLog log_;
    GameManager* manager = nullptr;
    std::int64_t followers_ = 0;  // as the social-media account last said
    std::array<Series, kSeries> series_;
    SceneObject *timeStart_ = nullptr, *timeMiddle_ = nullptr, *timeEnd_ = nullptr, *emptyText_ = nullptr, *milestonesText_ = nullptr;
    SceneObject *totalTime_ = nullptr, *totalEarned_ = nullptr, *totalShifts_ = nullptr, *totalTrips_ = nullptr;
};

}  // namespace lifelong
