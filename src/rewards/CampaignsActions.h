// The campaigns' and promo codes' row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem CampaignsSubsystem();

}  // namespace lifelong
