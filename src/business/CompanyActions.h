// The row of the company (founding, the batch cycle, upgrades) in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem CompanySubsystem();

}  // namespace lifelong
