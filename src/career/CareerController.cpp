// A skill level and a lesson are paid for; a shift costs each bar the job's own amount, asks
// for its skills and pays its salary and experience.
#include "career/CareerController.h"

#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Skill.h"
#include "core/Bar.h"
#include "core/GameManager.h"

namespace lifelong {

// Trades money for progress that other components hold, and shifts for pay. Each action plays the
// click, makes its checks and only then changes anything, so a refusal leaves just a message.
// Money, experience and the bars live in GameManager, reached through core_, which Register
// declares as a controller field and the actions use without a null check.
void CareerController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<CareerController>(); });
    type.single = true;
    using C = CareerController;
    type.fields = {TextsField("MaxHunger_LN", &C::MaxHunger_LN), TextsField("NotHappy_LN", &C::NotHappy_LN),
                   TextsField("MaxTired_LN", &C::MaxTired_LN), TextsField("NotReadyForJob_LN", &C::NotReadyForJob_LN)};
    type.controllers = {ControllerField(&C::core_)};
}

void CareerController::UpgradeSkill(Skill& skill) {
    core_->PlayClick();
    const float price = static_cast<float>(skill._skillUpgradePrice);
    // The negated comparison lets a balance equal to the price through and refuses a NaN balance.
    if (!(core_->money >= price)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    core_->SetMoney(core_->money - price);
    skill.Upgraded();
    core_->SetXP(20);
}

void CareerController::LearnLanguage(class LearnLanguage& language) {
    core_->PlayClick();
    if (!(core_->money >= kLessonPrice)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    core_->SetMoney(core_->money - kLessonPrice);
    language.Set();
    // Must follow Set, so that the value reported is the one the lesson leaves behind.
    core_->ReachedCount(AchievementCounter::LanguageLevel, language._value);
}

void CareerController::Work(Job& job) {
    core_->PlayClick();
    Bar *hunger = core_->hunger, *happiness = core_->happiness, *energy = core_->energy;
    if (!hunger || !happiness || !energy) return;
    const std::uint8_t cost = job._hungerValue;
    if (hunger->_value < cost) return core_->Message(MaxHunger_LN.GetText());
    if (happiness->_value < cost) return core_->Message(NotHappy_LN.GetText());
    if (energy->_value < cost) return core_->Message(MaxTired_LN.GetText());
    // Stops at the shorter list, so three skills with two values give two checks; an empty skill
    // slot asks for nothing.
    for (std::size_t i = 0; i < job._skills.size() && i < job._values.size(); ++i) {
        if (job._skills[i] && job._skills[i]->_skillValue < job._values[i]) {
            return core_->Message(NotReadyForJob_LN.GetText());
        }
    }
    // Every bar was tested before the first one changes, so a refused shift costs nothing. The
    // uint8_t is promoted to int before the minus: 30 becomes -30, not 226.
    hunger->ChangeBar(-cost);
    energy->ChangeBar(-cost);
    happiness->ChangeBar(-cost);
    core_->SetMoney(core_->money + static_cast<float>(job._salary));
    core_->Publish(ShiftWorked{});
    core_->SetXP(50);
}

}  // namespace lifelong
