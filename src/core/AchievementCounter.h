// What the game counts for achievements: an achievement of the content names one counter and
// the value that earns it ("_counter": "level", "_at": 10). The game reports a counter's new
// value; the achievements of the content decide what it unlocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lifelong {

enum class AchievementCounter { Level, LanguageLevel, Postcards, CompanyLevel, Followers };

struct AchievementCounterRule {
    AchievementCounter counter;
    std::string_view name;  // as the content spells it
    bool atLeast;           // earned by every value from `_at` up; otherwise by `_at` exactly
};

// The counters the content may name, each once.
inline constexpr AchievementCounterRule kAchievementCounters[] = {
    {AchievementCounter::Level, "level", false},              // a level-up
    {AchievementCounter::LanguageLevel, "languageLevel", false},  // a language lesson
    {AchievementCounter::Postcards, "postcards", false},      // a postcard added
    {AchievementCounter::CompanyLevel, "companyLevel", false},  // a company upgrade
    {AchievementCounter::Followers, "followers", true},       // a follower gain
};

std::optional<AchievementCounterRule> AchievementCounterNamed(std::string_view name);
const AchievementCounterRule& RuleOf(AchievementCounter counter);

}  // namespace lifelong
