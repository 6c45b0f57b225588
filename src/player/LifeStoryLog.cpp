// The life story's save format. A block key holds its hour's samples as "s;s;...;", a sample as
// eleven numbers apart by spaces (money in its shortest exact text); the milestones are
// "minute kind[ level];" in the order they came. A sample's minute is its place: block b, entry
// p is minute b * 60 + p + 1, so an unreadable entry drops that sample alone.
#include "player/LifeStoryLog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/ShortestNumber.h"
#include "player/LifeStoryKeys.h"

namespace lifelong {

namespace {

// In the order of MilestoneKind: KindName uses the kind as an index, and ReadMilestone turns a
// position back into a kind. The words are part of the save, so a renamed one would make older
// entries unreadable.
constexpr std::array<std::string_view, 6> kKindNames = {"job", "level", "house", "marriage", "child", "company"};

// The parts are views into text, which must outlive them. An empty part in the middle is kept and
// one after a final separator is not: "a;;b;" gives "a", "" and "b". The kept gap matters because
// a sample's place is its minute.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The whole text must be one number that fits: an empty text, "12x" and "99999999999" all give
// nothing.
std::optional<std::int32_t> ReadInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ReadFloat(std::string_view text) {
    // Without this check an empty text would pass as 0, because strtof stops where it began, which
    // is also the end.
    if (text.empty()) return std::nullopt;
    // strtof needs a terminating zero, which a view into a longer text does not have.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// The order of the numbers here must match the list of pointers in ReadSample, as the save has no
// field names.
std::string SampleText(const LifeSample& s) {
    std::string text = ShortestText(s.money);
    for (std::int32_t value : {s.gems, s.level, s.xp, s.hunger, s.hungerMax, s.happiness, s.happinessMax, s.energy,
                               s.energyMax, s.followers}) {
        text += ' ';
        text += std::to_string(value);
    }
    return text;
}

std::optional<LifeSample> ReadSample(std::string_view text, std::int32_t minute) {
    const std::vector<std::string_view> fields = Split(text, ' ');
    // Money and ten whole numbers. An empty entry, left for a lost sample, splits into no fields
    // and is refused here.
    if (fields.size() != 11) return std::nullopt;
    LifeSample sample;
    sample.minute = minute;
    const auto money = ReadFloat(fields[0]);
    if (!money) return std::nullopt;
    sample.money = *money;
    std::int32_t* ints[] = {&sample.gems,      &sample.level,        &sample.xp,     &sample.hunger,
                            &sample.hungerMax, &sample.happiness,    &sample.happinessMax,
                            &sample.energy,    &sample.energyMax,    &sample.followers};
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        const auto value = ReadInt(fields[i + 1]);
        if (!value) return std::nullopt;
        *ints[i] = *value;
    }
    return sample;
}

// The keys are used in a ring: block 24 has the last key, block 25 takes the first again and block
// 27 the third.
const SavedString& BlockKey(std::int32_t block) {
    return kStoryBlocks[static_cast<std::size_t>(block) % kStoryBlocks.size()];
}

// The semicolon ends each entry, so a new one can simply be added to the text: "12 job;" and then
// "90 level 5;".
std::string MilestoneText(const LifeMilestone& m) {
    std::string text = std::to_string(m.minute) + " " + std::string(LifeStoryLog::KindName(m.kind));
    if (m.kind == MilestoneKind::Level) text += " " + std::to_string(m.level);
    return text + ";";
}

std::optional<LifeMilestone> ReadMilestone(std::string_view text) {
    const std::vector<std::string_view> fields = Split(text, ' ');
    if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
    const auto minute = ReadInt(fields[0]);
    const auto kind = std::find(kKindNames.begin(), kKindNames.end(), fields[1]);
    if (!minute || *minute < 0 || kind == kKindNames.end()) return std::nullopt;
    LifeMilestone milestone{*minute, static_cast<MilestoneKind>(kind - kKindNames.begin()), 0};
    const bool isLevel = milestone.kind == MilestoneKind::Level;
    // A level must have its number and the other kinds must not, so "12 level" and "12 job 3" are
    // both refused.
    if (isLevel != (fields.size() == 3)) return std::nullopt;
    if (isLevel) {
        const auto level = ReadInt(fields[2]);
        if (!level) return std::nullopt;
        milestone.level = *level;
    }
    return milestone;
}

// The level counts only between level-ups: levels 4 and 5 are two milestones, while a second house
// equals the first.
bool SameMilestone(const LifeMilestone& a, MilestoneKind kind, std::int32_t level) {
    return a.kind == kind && (kind != MilestoneKind::Level || a.level == level);
}

}  // namespace

std::string_view LifeStoryLog::KindName(MilestoneKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

void LifeStoryLog::Load(const KeyValueStore& store) {
    // Must be read before LoadSamples, which works out the kept span from it. A negative count
    // becomes 0.
    minutes_ = std::max(0, kStoryMinutes.Get(store));
    const float earned = kStoryEarned.Get(store);
    // A saved sum that is negative, infinite or not a number starts again from 0.
    earned_ = std::isfinite(earned) && earned > 0 ? earned : 0.f;
    shifts_ = std::max(0, kStoryShifts.Get(store));
    trips_ = std::max(0, kStoryTrips.Get(store));
    LoadSamples(store);
    LoadMilestones(store);
}

void LifeStoryLog::LoadSamples(const KeyValueStore& store) {
    samples_.clear();
    currentBlock_.clear();
    if (minutes_ == 0) return;
    // The kept span can begin inside an hour. At 1470 minutes it starts at minute 31 and touches
    // blocks 0 to 24, which takes all 25 keys.
    const std::int32_t first = std::max<std::int32_t>(1, minutes_ - static_cast<std::int32_t>(kMostSamples) + 1);
    const std::int32_t lastBlock = (minutes_ - 1) / kBlockSamples;
    for (std::int32_t block = (first - 1) / kBlockSamples; block <= lastBlock; ++block) {
        const std::string text = BlockKey(block).Get(store);
        const std::vector<std::string_view> entries = Split(text, ';');
        for (std::size_t place = 0; place < entries.size() && place < static_cast<std::size_t>(kBlockSamples); ++place) {
            const std::int64_t minute = std::int64_t{block} * kBlockSamples + static_cast<std::int64_t>(place) + 1;
            // Leaves out the older minutes of the first block, and also an entry beyond the saved
            // count, such as one whose block was saved but whose count was not.
            if (minute < first || minute > minutes_) continue;
            if (auto sample = ReadSample(entries[place], static_cast<std::int32_t>(minute))) samples_.push_back(*sample);
        }
    }
    // The hour the next sample joins keeps its places: its first entries as saved, an empty
    // entry for any the save lost.
    const std::int32_t taken = minutes_ % kBlockSamples;
    // At a full hour there is no block to continue, and Add starts a new one.
    if (taken == 0) return;
    const std::string text = BlockKey(minutes_ / kBlockSamples).Get(store);
    const std::vector<std::string_view> entries = Split(text, ';');
    for (std::int32_t place = 0; place < taken; ++place) {
        // The entry is copied as text without being read. For a missing one only the semicolon is
        // added, so later samples keep their minutes.
        if (static_cast<std::size_t>(place) < entries.size()) currentBlock_ += entries[static_cast<std::size_t>(place)];
        currentBlock_ += ';';
    }
}

void LifeStoryLog::LoadMilestones(const KeyValueStore& store) {
    milestones_.clear();
    milestonesText_.clear();
    // Kept in a variable because the views from Split point into it throughout the loop.
    const std::string saved = kStoryMilestones.Get(store);
    for (std::string_view entry : Split(saved, ';')) {
        const auto milestone = ReadMilestone(entry);
        if (!milestone || milestones_.size() >= kMostMilestones) continue;
        const bool seen = std::any_of(milestones_.begin(), milestones_.end(), [&](const LifeMilestone& m) {
            return SameMilestone(m, milestone->kind, milestone->level);
        });
        if (seen) continue;
        milestones_.push_back(*milestone);
        // The text is built again from the accepted entries, so the next save by Note no longer
        // holds the unreadable or repeated ones.
        milestonesText_ += MilestoneText(*milestone);
    }
}

void LifeStoryLog::Add(KeyValueStore& store, LifeSample sample) {
    // At the largest count the history stops growing, since one more minute would overflow.
    if (minutes_ == std::numeric_limits<std::int32_t>::max()) return;
    sample.minute = ++minutes_;
    // Minute 61 is the first of block 1, as 60 % 60 is 0, so the text of the finished hour is
    // dropped here.
    if ((minutes_ - 1) % kBlockSamples == 0) currentBlock_.clear();
    currentBlock_ += SampleText(sample) + ";";
    // The block is saved before the count, so the saved count does not run ahead of the entries.
    // The whole hour's text is written each time.
    BlockKey((minutes_ - 1) / kBlockSamples).Set(store, currentBlock_);
    kStoryMinutes.Set(store, minutes_);
    // Dropping old samples below changes memory only. Their saved text stays until the ring
    // reaches its key again.
    samples_.push_back(sample);
    while (samples_.size() > kMostSamples) samples_.pop_front();
}

bool LifeStoryLog::Note(KeyValueStore& store, MilestoneKind kind, std::int32_t level) {
    if (milestones_.size() >= kMostMilestones) return false;
    for (const LifeMilestone& m : milestones_) {
        if (SameMilestone(m, kind, level)) return false;
    }
    // The minute is the count of samples taken so far, so a milestone before the first sample has
    // minute 0.
    const LifeMilestone milestone{minutes_, kind, kind == MilestoneKind::Level ? level : 0};
    milestones_.push_back(milestone);
    milestonesText_ += MilestoneText(milestone);
    kStoryMilestones.Set(store, milestonesText_);
    return true;
}

void LifeStoryLog::AddEarned(KeyValueStore& store, float amount) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(amount > 0) || !std::isfinite(amount)) return;
    const float sum = earned_ + amount;
    // A sum too large for a float stays at the largest finite value. Saved as infinity, it would
    // be read back as 0 by Load.
    earned_ = std::isfinite(sum) ? sum : std::numeric_limits<float>::max();
    kStoryEarned.Set(store, earned_);
}

void LifeStoryLog::AddShift(KeyValueStore& store) {
    // Stops at the largest value instead of overflowing. AddTrip keeps the same limit.
    if (shifts_ < std::numeric_limits<std::int32_t>::max()) ++shifts_;
    kStoryShifts.Set(store, shifts_);
}

void LifeStoryLog::AddTrip(KeyValueStore& store) {
    if (trips_ < std::numeric_limits<std::int32_t>::max()) ++trips_;
    kStoryTrips.Set(store, trips_);
}

}  // namespace lifelong
