// The backup row registers its panel controller; its actions are the panel's own.
#include "core/BackupActions.h"

#include "core/GameManager.h"
#include "core/LifeBackupPanel.h"
#include "core/LoadPhase.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

void RegisterBackupTypes(ComponentRegistry& registry) { LifeBackupPanel::Register(registry); }

void AddBackupLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(LoadPhase::Notices, [gm] {
        for (LifeBackupPanel* panel : gm->GetScreen().All<LifeBackupPanel>()) panel->SayWhatTheLastScreenLeft();
    });
}

}  // namespace

Subsystem BackupSubsystem() { return {"backup", RegisterBackupTypes, AddBackupLoadSteps, nullptr, nullptr}; }

}  // namespace lifelong
