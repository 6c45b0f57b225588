// The row of the player (needs, profile, portrait, level and locks, language and sound) in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem PlayerSubsystem();

}  // namespace lifelong
