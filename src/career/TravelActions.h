// The row of the trips (destinations and the postcard collection) in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem TravelSubsystem();

}  // namespace lifelong
