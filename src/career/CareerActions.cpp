// The career subsystem's row: its catalogues, their load steps (skills, languages, jobs) and
// the actions it binds.
#include "career/CareerActions.h"

#include "career/CareerKeys.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Skill.h"
#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

void RegisterCareerTypes(ComponentRegistry& registry) {
    Skill::Register(registry);
    LearnLanguage::Register(registry);
    Job::Register(registry);
}

// Each type registered above gets a load step under a phase of its own, so a career type added
// there needs a step here too if its rows are to load with the rest.
void AddCareerLoadSteps(GameManager& manager) {
    AddLoadEveryStep<Skill>(manager, LoadPhase::Skills);
    AddLoadEveryStep<LearnLanguage>(manager, LoadPhase::Languages);
    AddLoadEveryStep<Job>(manager, LoadPhase::Jobs);
}

// Every handler casts its component to GameManager unchecked, so `type` must be the one
// GameManager is registered with. An argument object without the expected component makes
// ArgComponent give null, and the press then does nothing.
void RegisterCareerActions(ComponentType& type) {
    auto& m = type.methods;
    m["UpgradeSkill"] = {{{ArgKind::Object, "Skill"}}, [](Component& c, const auto& args, SceneObject&) {
                             if (Skill* skill = ArgComponent<Skill>(args, 0)) static_cast<GameManager&>(c).UpgradeSkill(*skill);
                         }};
    m["LearnLanguage"] = {{{ArgKind::Object, "LearnLanguage"}}, [](Component& c, const auto& args, SceneObject&) {
                              if (auto* language = ArgComponent<LearnLanguage>(args, 0)) {
                                  static_cast<GameManager&>(c).LearnLanguage(*language);
                              }
                          }};
    m["Work"] = {{{ArgKind::Object, "Job"}}, [](Component& c, const auto& args, SceneObject&) {
                     if (Job* job = ArgComponent<Job>(args, 0)) static_cast<GameManager&>(c).Work(*job);
                 }};
}

}  // namespace

// The functions are handed over by position and not called here, so their order has to follow the
// members of Subsystem.
Subsystem CareerSubsystem() { return {"career", RegisterCareerTypes, AddCareerLoadSteps, RegisterCareerActions, CareerSavedKeys}; }

}  // namespace lifelong
