// The career's row: skills, languages and jobs, their load steps and the actions they bind.
#include "career/CareerRow.h"

#include "career/CareerController.h"
#include "career/CareerKeys.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Skill.h"

namespace lifelong {

namespace {

// Describes the career to the subsystem table as plain data. Registration adds the three content
// types and their controller to the registry; the row then names that controller and binds its
// methods to action names. Loading is split into three steps rather than one, because each waits
// for a different step.
void RegisterCareerTypes(ComponentRegistry& registry) {
    Skill::Register(registry);
    LearnLanguage::Register(registry);
    Job::Register(registry);
    CareerController::Register(registry);
}

}  // namespace

Subsystem CareerSubsystem() {
    using C = CareerController;
    // Each .after holds another step's name: skills wait for foods, languages for avatar, jobs for
    // locks.
    return {
        .name = "career",
        .registerTypes = RegisterCareerTypes,
        .controller = C::kTypeName,
        .actions = {{"UpgradeSkill", Bind(&C::UpgradeSkill)},
                    {"LearnLanguage", Bind(&C::LearnLanguage)},
                    {"Work", Bind(&C::Work)}},
        .loadSteps = {{.name = "skills", .after = "foods", .run = LoadEvery<Skill>()},
                      {.name = "languages", .after = "avatar", .run = LoadEvery<LearnLanguage>()},
                      {.name = "jobs", .after = "locks", .run = LoadEvery<Job>()}},
        .savedKeys = CareerSavedKeys(),
    };
}

}  // namespace lifelong
