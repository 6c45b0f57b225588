// The row of the rewards (game services, achievements, the rating prompt) in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem RewardsSubsystem();

}  // namespace lifelong
