// The career's saved keys: each skill's level and each language's progress, under their content names.
#pragma once

#include <span>

#include "platform/SavedKey.h"

namespace lifelong {

inline constexpr SavedIntPattern kSkillLevel{.kind = "Skill", .prefix = "", .suffix = "_value", .defaultValue = 0};
// Percent learnt, 0 to 100.
inline constexpr SavedIntPattern kLanguageLearnt{
    .kind = "LearnLanguage", .prefix = "learn_", .suffix = "", .defaultValue = 0};

inline std::span<const SavedKeyDecl> CareerSavedKeys() {
    static constexpr SavedKeyDecl kKeys[] = {kSkillLevel.Declared("career"), kLanguageLearnt.Declared("career")};
    return kKeys;
}

}  // namespace lifelong
