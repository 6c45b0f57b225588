// The rewards' row in the table of subsystems: the game services and the rating prompt.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem RewardsSubsystem();

}  // namespace lifelong
