// The hobbies' row: their two catalogues, the hobby items' load step and the actions they bind.
// Hobbies themselves load at their first load, so they have no step here.
#include "career/HobbiesActions.h"

#include "career/Hobby.h"
#include "career/HobbyItem.h"
#include "core/GameManager.h"
#include "core/LoadSteps.h"

namespace lifelong {

namespace {

// Plugs the hobbies into GameManager: their types go into the registry, their load step and video
// reward onto the manager, and their actions into its component type. An action arrives by name,
// has its argument turned into a hobby or item, and ends in a free function that takes the
// manager.
void RegisterHobbiesTypes(ComponentRegistry& registry) {
    HobbyItem::Register(registry);
    Hobby::Register(registry);
}

void AddHobbiesLoadSteps(GameManager& manager) {
    AddLoadEveryStep<HobbyItem>(manager, LoadPhase::HobbyItems);
    // The grant keeps a copy of this pointer, so the manager must still exist when the reward is
    // given.
    GameManager* gm = &manager;
    manager.AddAdGrant("MaxHappinessAd", [gm] { FreeHobbyCompleted(*gm); });
}

void RegisterHobbiesActions(ComponentType& type) {
    // Appended, so the fields already declared on the type stay.
    type.fields.push_back(ObjectField("maxHappinessAd", &GameManager::maxHappinessAd));
    auto& m = type.methods;
    m["BuyHobbyItem"] = {{{ArgKind::Object, std::string(HobbyItem::kTypeName)}},
                         [](Component& c, const auto& args, SceneObject&) {
                             HobbyItem* item = ArgComponent<HobbyItem>(args, 0);
                             // An argument that yields no HobbyItem makes the action do nothing.
                             // The cast is unchecked and relies on these methods being added to
                             // GameManager's type alone.
                             if (item) BuyHobbyItem(static_cast<GameManager&>(c), *item);
                         }};
    m["MakeHobby"] = {{{ArgKind::Object, std::string(Hobby::kTypeName)}},
                      [](Component& c, const auto& args, SceneObject&) {
                          Hobby* hobby = ArgComponent<Hobby>(args, 0);
                          if (hobby) MakeHobby(static_cast<GameManager&>(c), *hobby);
                      }};
    m["FreeHobby"] = {{}, [](Component& c, const auto&, SceneObject&) { FreeHobby(static_cast<GameManager&>(c)); }};
}

}  // namespace

Subsystem HobbiesSubsystem() { return {"hobbies", RegisterHobbiesTypes, AddHobbiesLoadSteps, RegisterHobbiesActions}; }

}  // namespace lifelong
