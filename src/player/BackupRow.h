// The backup's row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem BackupSubsystem();

}  // namespace lifelong
