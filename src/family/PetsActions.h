// The row of pets in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem PetsSubsystem();

}  // namespace lifelong
