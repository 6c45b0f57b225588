// The hobbies' row: the hobbies, their items and their controller, the items' load step (the
// hobbies load at their first load), the actions, the free hobby's video and the items' keys.
#include "career/HobbiesRow.h"

#include "career/HobbiesController.h"
#include "career/HobbiesKeys.h"
#include "career/Hobby.h"
#include "career/HobbyItem.h"

namespace lifelong {

namespace {

void RegisterHobbiesTypes(ComponentRegistry& registry) {
    HobbyItem::Register(registry);
    Hobby::Register(registry);
    HobbiesController::Register(registry);
}

}  // namespace

Subsystem HobbiesSubsystem() {
    using C = HobbiesController;
    return {
        .name = "hobbies",
        .registerTypes = RegisterHobbiesTypes,
        .controller = C::kTypeName,
        .actions = {{"BuyHobbyItem", Bind(&C::BuyHobbyItem)},
                    {"MakeHobby", Bind(&C::MakeHobby)},
                    {"FreeHobby", Bind(&C::FreeHobby)}},
        .loadSteps = {{.name = "hobbyItems", .after = "bars", .run = LoadEvery<HobbyItem>()}},
        .adGrants = {Grant("MaxHappinessAd", &C::FreeHobbyCompleted)},
        .savedKeys = HobbiesSavedKeys(),
    };
}

}  // namespace lifelong
