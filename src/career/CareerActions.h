// The row of the career (skills, languages to learn, jobs) in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem CareerSubsystem();

}  // namespace lifelong
