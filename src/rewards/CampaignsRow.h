// The campaigns' row in the table of subsystems: the seasonal campaigns and their promo codes.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem CampaignsSubsystem();

}  // namespace lifelong
