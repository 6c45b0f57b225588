// The backup row registers its panel controller; its actions are the panel's own.
#include "core/BackupActions.h"

#include "core/LifeBackupPanel.h"

namespace lifelong {

namespace {

void RegisterBackupTypes(ComponentRegistry& registry) { LifeBackupPanel::Register(registry); }

}  // namespace

Subsystem BackupSubsystem() { return {"backup", RegisterBackupTypes, nullptr, nullptr, nullptr}; }

}  // namespace lifelong
