// The markets row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem MarketsSubsystem();

}  // namespace lifelong
