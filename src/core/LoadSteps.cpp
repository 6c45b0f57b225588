// Every subsystem's load steps and controller actions, in one list.
#include "core/LoadSteps.h"

namespace lifelong {

void AddGameLoadSteps(GameManager& manager) {
    AddCoreLoadSteps(manager);
    AddPlayerLoadSteps(manager);
    AddCareerLoadSteps(manager);
    AddRewardsLoadSteps(manager);
}

void RegisterGameActions(ComponentType& type) {
    RegisterCoreActions(type);
    RegisterPlayerActions(type);
    RegisterCareerActions(type);
    RegisterRewardsActions(type);
}

}  // namespace lifelong
