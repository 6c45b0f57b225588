// The steps of `GameManager::LoadDatas` and the actions a binding may call on the controller,
// gathered from every subsystem. Adding a subsystem adds its lines here.
#pragma once

#include "platform/ComponentType.h"

namespace lifelong {

class GameManager;

// Load steps are numbered as they run at start-up: 1 skin tone ... 28 rooms.
void AddGameLoadSteps(GameManager& manager);

void RegisterGameActions(ComponentType& type);

// Each subsystem's part of the two lists above.
void AddCoreLoadSteps(GameManager& manager);
void RegisterCoreActions(ComponentType& type);
void AddPlayerLoadSteps(GameManager& manager);
void RegisterPlayerActions(ComponentType& type);
void AddCareerLoadSteps(GameManager& manager);
void RegisterCareerActions(ComponentType& type);
void AddRewardsLoadSteps(GameManager& manager);
void RegisterRewardsActions(ComponentType& type);

}  // namespace lifelong
