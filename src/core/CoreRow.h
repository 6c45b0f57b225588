// The core's row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem CoreSubsystem();

}  // namespace lifelong
