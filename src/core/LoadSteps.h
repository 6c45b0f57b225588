// The load steps every catalogue shares; a subsystem adds its own steps in its own folder
// (`AddPlayerLoadSteps`, ...) under a phase of `LoadPhase`.
#pragma once

#include "core/GameManager.h"
#include "core/LoadPhase.h"
#include "platform/Screen.h"

namespace lifelong {

// The step "every T on the screen, shown or hidden, in tree order: LoadDatas()".
template <class T>
void AddLoadEveryStep(GameManager& manager, LoadPhase phase) {
    GameManager* gm = &manager;
    manager.AddLoadStep(phase, [gm] {
        for (T* each : gm->GetScreen().template All<T>()) each->LoadDatas();
    });
}

}  // namespace lifelong
