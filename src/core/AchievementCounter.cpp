// Looking counters up in their one table.
#include "core/AchievementCounter.h"

namespace lifelong {

std::optional<AchievementCounterRule> AchievementCounterNamed(std::string_view name) {
    for (const AchievementCounterRule& rule : kAchievementCounters) {
        if (rule.name == name) return rule;
    }
    return std::nullopt;
}

const AchievementCounterRule& RuleOf(AchievementCounter counter) {
    for (const AchievementCounterRule& rule : kAchievementCounters) {
        if (rule.counter == counter) return rule;
    }
    return kAchievementCounters[0];  // every counter has its row
}

}  // namespace lifelong
