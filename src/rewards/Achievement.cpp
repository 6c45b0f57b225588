// An achievement row: its picture, title, description and the date it was unlocked.
#include "rewards/Achievement.h"

#include "rewards/ServicesScreens.h"

namespace lifelong {

// Describes one achievement row and draws it. Register declares the fields and parts, with a check
// that keeps _counter and _at consistent; EarnedBy later relies on that pair. The row is first
// drawn locked, and a later Show with a date redraws it as unlocked.
void Achievement::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Achievement>(); });
    type.fields = {NamedField("_name", &Achievement::_name, NamedIn::Achievement), TextsField("_title", &Achievement::_title),
                   TextsField("_description", &Achievement::_description),
                   StringField("_picture", &Achievement::_picture),
                   StringField("_counter", &Achievement::_counter, false),
                   IntField("_at", &Achievement::_at, 0, INT32_MAX, false)};
    type.parts = {
        PartField("Picture", &Achievement::pictureView_, PartWidget::Image),
        PartField("Title", &Achievement::titleView_, PartWidget::Label),
        PartField("Description", &Achievement::descriptionView_, PartWidget::Label),
        PartField("Date", &Achievement::dateView_, PartWidget::Label),
    };
    // Without the achievements screen a locked row shows "-".
    type.controllers = {ControllerField(&Achievement::screens_, /*required=*/false)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& achievement = static_cast<const Achievement&>(c);
        if (achievement._counter.empty()) {
            // The field starts at -1, which stands for "not given", so even an _at of 0 is refused
            // when there is no counter.
            if (achievement._at >= 0) return FieldProblem{"_at", "given without a _counter to count"};
            return std::nullopt;
        }
        // EarnedBy matches counters by name, so a misspelt one would never be earned; it is
        // reported here together with the names that exist.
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

// The counter's rule, not the row, picks the comparison. With _at 10, a value of 12 earns the
// achievement under an atLeast rule but not under an exact one, while 10 earns it under both.
bool Achievement::EarnedBy(AchievementCounter counter, std::int64_t value) const {
    const AchievementCounterRule& rule = RuleOf(counter);
    if (_counter != rule.name) return false;
    return rule.atLeast ? value >= _at : value == _at;
}

// Whether the date is empty alone decides the state, and each call writes every part, so nothing
// has to be cleared between two calls. The part views are used unchecked and must be bound before
// the first call.
void Achievement::Show(const std::string& date) {
    const bool unlocked = !date.empty();
    pictureView_->SetPicture(_picture);
    // Locked achievements are drawn faded.
    pictureView_->SetColor(unlocked ? Color::White() : Color{255, 255, 255, 70});
    titleView_->SetText(_title.GetText());
    descriptionView_->SetText(_description.GetText());
    dateView_->SetText(unlocked ? date : screens_ ? screens_->Locked_LN.GetText() : std::string("-"));
}

}  // namespace lifelong
