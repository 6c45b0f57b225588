// The social media row in the table of subsystems.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem SocialMediaSubsystem();

}  // namespace lifelong
