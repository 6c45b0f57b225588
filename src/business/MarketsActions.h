// The row of shares and coins in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem MarketsSubsystem();

}  // namespace lifelong
