// The life's history as the save keeps it: one sample a minute of play (the last 1,440 kept,
// in blocks of an hour, each new sample appended to its hour's key), the milestones with their
// minute, each kept once, and the running totals. Knows the store only, not the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

namespace lifelong {

struct LifeSample {
    std::int32_t minute = 0;  // minutes of play when it was taken, from 1
    float money = 0;
    std::int32_t gems = 0;
    std::int32_t level = 0;
    std::int32_t xp = 0;
    std::int32_t hunger = 0, hungerMax = 0;
    std::int32_t happiness = 0, happinessMax = 0;
    std::int32_t energy = 0, energyMax = 0;
    std::int32_t followers = 0;  // 0 where the game has no social media
};

enum class MilestoneKind { FirstJob, Level, House, Marriage, Child, Company };

struct LifeMilestone {
    std::int32_t minute = 0;
    MilestoneKind kind = MilestoneKind::FirstJob;
    std::int32_t level = 0;  // the level reached, for a level-up only
};

class LifeStoryLog {
public:
    static constexpr std::size_t kMostSamples = 1440;
    static constexpr std::int32_t kBlockSamples = 60;
    static constexpr std::size_t kMostMilestones = 256;

    // Reads what the store holds; anything unreadable is left out, never fatal.
    void Load(const KeyValueStore& store);

    // Takes the next minute's sample (its minute is set here) and saves it.
    void Add(KeyValueStore& store, LifeSample sample);
    // Notes a milestone at the current minute; false when it was already noted (a level once per
    // level, everything else once per life) or the list is full.
    bool Note(KeyValueStore& store, MilestoneKind kind, std::int32_t level = 0);

    void AddEarned(KeyValueStore& store, float amount);
    void AddShift(KeyValueStore& store);
    void AddTrip(KeyValueStore& store);

    const std::deque<LifeSample>& Samples() const { return samples_; }
    const std::vector<LifeMilestone>& Milestones() const { return milestones_; }
    std::int32_t Minutes() const { return minutes_; }
    float Earned() const { return earned_; }
    std::int32_t Shifts() const { return shifts_; }
    std::int32_t Trips() const { return trips_; }

    static std::string_view KindName(MilestoneKind kind);

private:
    void LoadSamples(const KeyValueStore& store);
    void LoadMilestones(const KeyValueStore& store);

    std::deque<LifeSample> samples_;
    std::vector<LifeMilestone> milestones_;
    std::string milestonesText_;
    std::string currentBlock_;  // the saved text of the hour the next sample joins
    std::int32_t minutes_ = 0;
    float earned_ = 0;
    std::int32_t shifts_ = 0;
    std::int32_t trips_ = 0;
};

}  // namespace lifelong
