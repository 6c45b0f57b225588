// The world boards' row: their settings, their saved keys and what they hear of the game.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem WorldBoardsSubsystem();

}  // namespace lifelong
