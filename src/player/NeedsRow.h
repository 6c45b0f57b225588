// The needs' row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem NeedsSubsystem();

}  // namespace lifelong
