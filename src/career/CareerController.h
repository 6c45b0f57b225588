// The career: buying skill levels and language lessons, and working a shift of a job whose
// skills the player has.
#pragma once

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Job;
class LearnLanguage;
class Skill;

class CareerController : public Component {
public:
    static constexpr std::string_view kTypeName = "CareerController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr float kLessonPrice = 100;

    void UpgradeSkill(Skill& skill);
    void LearnLanguage(class LearnLanguage& language);
    void Work(Job& job);

    DynamicText MaxHunger_LN, NotHappy_LN, MaxTired_LN, NotReadyForJob_LN;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
