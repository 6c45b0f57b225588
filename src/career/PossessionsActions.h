// The row of houses, vehicles and rooms in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem PossessionsSubsystem();

}  // namespace lifelong
