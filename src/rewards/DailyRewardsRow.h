// The daily rewards' row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem DailyRewardsSubsystem();

}  // namespace lifelong
