// The row of the rewarded videos and the bonus pop-up in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem AdsSubsystem();

}  // namespace lifelong
