// The life-story row of the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem LifeStorySubsystem();

}  // namespace lifelong
