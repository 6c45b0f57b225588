// The row of the dice bet in the table of subsystems: the controller's stake field, dice and
// faces, and its one action, PlayBet.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem DiceSubsystem();

}  // namespace lifelong
