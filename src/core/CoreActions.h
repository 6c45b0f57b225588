// The row of the game core (the controller's screen controls, money, gems, panels) in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem CoreSubsystem();

}  // namespace lifelong
