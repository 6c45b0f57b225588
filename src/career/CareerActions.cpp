// The career subsystem's load steps (skills, languages, jobs) and the actions it binds.
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Skill.h"
#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "platform/Screen.h"

namespace lifelong {

void AddCareerLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(13, [gm] {
        for (Skill* skill : gm->GetScreen().All<Skill>()) skill->LoadDatas();
    });
    manager.AddLoadStep(15, [gm] {
        for (LearnLanguage* language : gm->GetScreen().All<LearnLanguage>()) language->LoadDatas();
    });
    manager.AddLoadStep(23, [gm] {
        for (Job* job : gm->GetScreen().All<Job>()) job->LoadDatas();
    });
}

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

}  // namespace lifelong
