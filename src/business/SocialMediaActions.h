// The row of the social-media account (its counters and the follower packs) in the table of
// subsystems; its actions are GameManager's UploadPost and BuyFollowers.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

Subsystem SocialMediaSubsystem();

}  // namespace lifelong
