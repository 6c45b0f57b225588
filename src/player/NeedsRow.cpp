// The needs' row: the foods and their controller, the foods' load step, eating, sleeping and the
// video that fills hunger. The bars themselves are the core's.
#include "player/NeedsRow.h"

#include "player/Food.h"
#include "player/NeedsController.h"

namespace lifelong {

namespace {

void RegisterNeedsTypes(ComponentRegistry& registry) {
    Food::Register(registry);
    NeedsController::Register(registry);
}

}  // namespace

Subsystem NeedsSubsystem() {
    using C = NeedsController;
    return {
        .name = "needs",
        .registerTypes = RegisterNeedsTypes,
        .controller = C::kTypeName,
        .actions = {{"Eat", Bind(&C::Eat)}, {"Sleep", Bind(&C::Sleep)}},
        .loadSteps = {{.name = "foods", .after = "hobbyItems", .run = LoadEvery<Food>()}},
        .adGrants = {Grant("MaxHungerAd", &C::MaxHunger)},
        .savedKeys = NoSavedKeys,
    };
}

}  // namespace lifelong
