// The goals row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem GoalsSubsystem();

}  // namespace lifelong
