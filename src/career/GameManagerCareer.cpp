// GameManager's career actions: buying skill levels, language lessons, and work.
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Skill.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "player/Bar.h"
#include "player/LifeStory.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

namespace {

// Money, bars and experience are GameManager's own members here, so the actions test and change
// them directly. Each action plays the click, refuses with a message before anything changes, then
// charges or pays. The lesson price is one constant because the check and the charge must agree.
constexpr float kLessonPrice = 100;

}  // namespace

void GameManager::UpgradeSkill(Skill& skill) {
    PlayClick();
    if (!(money >= static_cast<float>(skill._skillUpgradePrice))) {
        Message(HaveNotEnoughMoney_LN.GetText());
        return;
    }
    SetMoney(money - static_cast<float>(skill._skillUpgradePrice));
    skill.Upgraded();
    SetXP(20);
}

void GameManager::LearnLanguage(class LearnLanguage& language) {
    PlayClick();
    if (!(money >= kLessonPrice)) {
        Message(HaveNotEnoughMoney_LN.GetText());
        return;
    }
    SetMoney(money - kLessonPrice);
    language.Set();
    // Without game services the lesson is still paid for and learnt; only the report is skipped.
    if (gameServices) gameServices->ReachedCount(AchievementCounter::LanguageLevel, language._value);
}

void GameManager::Work(Job& job) {
    PlayClick();
    if (!hunger || !happiness || !energy) return;
    const std::uint8_t cost = job._hungerValue;
    // The first bar below cost picks the message: with cost 20, hunger 20, happiness 19 and energy
    // 5 give NotHappy_LN, and energy is not looked at.
    if (hunger->_value < cost) return Message(MaxHunger_LN.GetText());
    if (happiness->_value < cost) return Message(NotHappy_LN.GetText());
    if (energy->_value < cost) return Message(MaxTired_LN.GetText());
    for (std::size_t i = 0; i < job._skills.size() && i < job._values.size(); ++i) {
        if (job._skills[i] && job._skills[i]->_skillValue < job._values[i]) return Message(NotReadyForJob_LN.GetText());
    }
    hunger->ChangeBar(-cost);
    energy->ChangeBar(-cost);
    happiness->ChangeBar(-cost);
    SetMoney(money + static_cast<float>(job._salary));
    LifeStory::ShiftWorked(*this);
    SetXP(50);
}

}  // namespace lifelong
