// The row of a life's backup and restore in the table of subsystems: the settings' panel
// controller (LifeBackupPanel). It saves no key of its own and has no start-up step.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem BackupSubsystem();

}  // namespace lifelong
