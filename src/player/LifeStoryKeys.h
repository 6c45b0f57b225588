// Saved keys of the life story: the minutes played (one sample each), the samples in blocks of
// an hour under a ring of block keys, the milestones, and the life's running totals.
#pragma once

#include <array>
#include <limits>
#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedInt kStoryMinutes{"story_minutes", 0};
inline constexpr SavedString kStoryMilestones{"story_milestones", ""};
inline constexpr SavedFloat kStoryEarned{"story_earned", 0.f};
inline constexpr SavedInt kStoryShifts{"story_shifts", 0};
inline constexpr SavedInt kStoryTrips{"story_trips", 0};

// Block b of the samples lives under kStoryBlocks[b % 25]: 25 hours of room for the 24 kept, so
// the block a new hour overwrites holds only samples already dropped.
inline constexpr std::array<SavedString, 25> kStoryBlocks{{
    {"story_block_0", ""},  {"story_block_1", ""},  {"story_block_2", ""},  {"story_block_3", ""},
    {"story_block_4", ""},  {"story_block_5", ""},  {"story_block_6", ""},  {"story_block_7", ""},
    {"story_block_8", ""},  {"story_block_9", ""},  {"story_block_10", ""}, {"story_block_11", ""},
    {"story_block_12", ""}, {"story_block_13", ""}, {"story_block_14", ""}, {"story_block_15", ""},
    {"story_block_16", ""}, {"story_block_17", ""}, {"story_block_18", ""}, {"story_block_19", ""},
    {"story_block_20", ""}, {"story_block_21", ""}, {"story_block_22", ""}, {"story_block_23", ""},
    {"story_block_24", ""},
}};

inline std::span<const SavedKeyDecl> LifeStorySavedKeys() {
    static constexpr auto kKeys = [] {
        std::array<SavedKeyDecl, 5 + kStoryBlocks.size()> keys{
            kStoryMinutes.Declared("lifeStory"), kStoryMilestones.Declared("lifeStory"),
            kStoryEarned.Declared("lifeStory").WithinFloats(0, std::numeric_limits<float>::max()),  kStoryShifts.Declared("lifeStory"),
            kStoryTrips.Declared("lifeStory"),
        };
        for (std::size_t i = 0; i < kStoryBlocks.size(); ++i) keys[5 + i] = kStoryBlocks[i].Declared("lifeStory");
        return keys;
    }();
    return kKeys;
}

}  // namespace lifelong
