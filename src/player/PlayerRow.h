// The player's row in the table of subsystems: the profile, the portrait, the UI language and
// the music.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem PlayerSubsystem();

}  // namespace lifelong
