// The ads' row in the table of subsystems: the ad buttons and the bonus pop-up.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem AdsSubsystem();

}  // namespace lifelong
