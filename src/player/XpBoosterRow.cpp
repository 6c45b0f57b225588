// The XP booster's row: its controller, the gem price shown on its button, and its video.
#include "player/XpBoosterRow.h"

#include "player/XpBoosterController.h"

namespace lifelong {

Subsystem XpBoosterSubsystem() {
    using C = XpBoosterController;
    return {
        .name = "xpBooster",
        .registerTypes = C::Register,
        .controller = C::kTypeName,
        .actions = {{"XPBoosterActive", Bind(&C::XPBoosterActive)}},
        .loadSteps = {{.name = "boosterPrice", .after = "level", .run = RunOn(&C::FillBoosterPriceStep)}},
        .adGrants = {Grant("XPBooster", &C::FreeBooster)},
        .savedKeys = NoSavedKeys,
    };
}

}  // namespace lifelong
