// An achievement row: picture (#0), title (#1), description (#2), date (#3).
#include "rewards/Achievement.h"

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "rewards/ServicesScreens.h"

namespace lifelong {

void Achievement::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Achievement>(); });
    type.fields = {StringField("_name", &Achievement::_name), TextsField("_title", &Achievement::_title),
                   TextsField("_description", &Achievement::_description),
                   StringField("_picture", &Achievement::_picture),
                   StringField("_counter", &Achievement::_counter, false),
                   IntField("_at", &Achievement::_at, 0, INT32_MAX, false)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& achievement = static_cast<const Achievement&>(c);
        if (achievement._counter.empty()) {
            if (achievement._at >= 0) return FieldProblem{"_at", "given without a _counter to count"};
            return std::nullopt;
        }
        if (!AchievementCounterNamed(achievement._counter)) {
            std::string known;
            for (const AchievementCounterRule& rule : kAchievementCounters) {
                known += (known.empty() ? "" : ", ") + std::string(rule.name);
            }
            return FieldProblem{"_counter", "no counter named \"" + achievement._counter + "\" (" + known + ")"};
        }
        if (achievement._at < 0) return FieldProblem{"_at", "missing (the value of " + achievement._counter + " that earns it)"};
        return std::nullopt;
    };
}

bool Achievement::EarnedBy(AchievementCounter counter, std::int64_t value) const {
    const AchievementCounterRule& rule = RuleOf(counter);
    if (_counter != rule.name) return false;
    return rule.atLeast ? value >= _at : value == _at;
}

void Achievement::Show(const std::string& date) {
    SceneObject& row = Object();
    const bool unlocked = !date.empty();
    if (SceneObject* picture = row.Child(std::size_t{0})) {
        picture->SetPicture(_picture);
        // Locked achievements are drawn faded.
        picture->SetColor(unlocked ? Color::White() : Color{255, 255, 255, 70});
    }
    if (SceneObject* title = row.Child(std::size_t{1})) title->SetText(_title.GetText());
    if (SceneObject* description = row.Child(std::size_t{2})) description->SetText(_description.GetText());
    if (SceneObject* when = row.Child(std::size_t{3})) {
        ServicesScreens* screens = GetScreen().First<ServicesScreens>();
        when->SetText(unlocked ? date : screens ? screens->Locked_LN.GetText() : std::string("-"));
    }
}

}  // namespace lifelong
