// The people's row: the `Person` type and its controller, the step that loads every person and
// brings back the partner, the actions on people, the wedding's achievement and their keys.
#include "family/PeopleRow.h"

#include "family/PeopleController.h"
#include "family/PeopleKeys.h"
#include "family/Person.h"

namespace lifelong {

namespace {

void RegisterPeopleTypes(ComponentRegistry& registry) {
    Person::Register(registry);
    PeopleController::Register(registry);
}

}  // namespace

Subsystem PeopleSubsystem() {
    using P = PeopleController;
    return {
        .name = "people",
        .registerTypes = RegisterPeopleTypes,
        .controller = P::kTypeName,
        .actions = {{"ShowPerson", Bind(&P::ShowPerson)},
                    {"Love", Bind(&P::Love)},
                    {"BreakUp", Bind(&P::BreakUp)},
                    {"Kiss", Bind(&P::Kiss)},
                    {"Fight", Bind(&P::Fight)},
                    {"MarriageWithCash", Bind(&P::MarriageWithCash)},
                    {"MarriageWithGem", Bind(&P::MarriageWithGem)},
                    {"ActivityWithFriend", Bind(&P::ActivityWithFriend)},
                    {"GiveGift", Bind(&P::GiveGift)},
                    {"AskForMoney", Bind(&P::AskForMoney)}},
        .loadSteps = {{.name = "people", .after = "children", .run = RunOn(&P::LoadPeopleStep)}},
        .achievements = {P::kHappyFamily},
        .savedKeys = PeopleSavedKeys(),
    };
}

}  // namespace lifelong
