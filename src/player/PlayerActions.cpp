// The player subsystem's row: its types, its load steps (skin tone, profile, bars, foods,
// avatar, level, the booster's price, locks) and the controller actions it binds (eat, sleep,
// start the game).
#include "player/PlayerActions.h"

#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "platform/Screen.h"
#include "player/AvatarManager.h"
#include "player/Avatars.h"
#include "player/Bar.h"
#include "player/Food.h"
#include "player/LanguageItem.h"
#include "player/LanguageManager.h"
#include "player/Lock.h"
#include "player/MusicManager.h"
#include "player/PlayerKeys.h"
#include "player/SoundManager.h"

namespace lifelong {

namespace {

// The booster's button shows the price its own binding charges, so the two never disagree.
void FillBoosterPrice(GameManager& manager) {
    // Finds buttons by the name of the method they call, so this string must match the key in
    // RegisterPlayerActions. Argument 0 of the binding is the price; a button without a
    // "BoosterPrice" child is passed over.
    manager.ForEachButtonCalling("XPBoosterActive", [&manager](SceneObject& button, const Binding& binding) {
        if (SceneObject* price = button.Child("BoosterPrice")) {
            price->SetText(manager.GemFormat(static_cast<int>(ArgInt(binding.args, 0))));
        }
    });
}

// A component class added to the player subsystem needs its Register call here as well as its
// header above.
void RegisterPlayerTypes(ComponentRegistry& registry) {
    Bar::Register(registry);
    Food::Register(registry);
    LanguageManager::Register(registry);
    LanguageItem::Register(registry);
    SoundManager::Register(registry);
    MusicManager::Register(registry);
    AvatarManager::Register(registry);
    SelectableAvatar::Register(registry);
    Avatar::Register(registry);
    Lock::Register(registry);
}

void AddPlayerLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddAdGrant("MaxHungerAd", [gm] { gm->MaxHunger(); });
    manager.AddAdGrant("XPBooster", [gm] { gm->XPBoosterActive(0); });  // the video is its price
    manager.AddLoadStep(LoadPhase::SkinTone, [gm] { gm->isAfrican = kIsAfrican.Get(*gm->Platform().store) == 1; });
    manager.AddLoadStep(LoadPhase::Profile, [gm] { gm->LoadProfileSteps(); });
    AddLoadEveryStep<Bar>(manager, LoadPhase::Bars);
    AddLoadEveryStep<Food>(manager, LoadPhase::Foods);
    manager.AddLoadStep(LoadPhase::Avatar, [gm] {
        if (gm->avatarManager) gm->avatarManager->LoadDatas();
    });
    manager.AddLoadStep(LoadPhase::Level, [gm] { gm->LoadLevelStep(); });
    manager.AddLoadStep(LoadPhase::BoosterPrice, [gm] { FillBoosterPrice(*gm); });
    manager.AddLoadStep(LoadPhase::Locks, [gm] {
        gm->locks = gm->GetScreen().All<Lock>();
        for (Lock* lock : gm->locks) lock->LoadDatas();
        gm->Unlock();
    });
}

void RegisterPlayerActions(ComponentType& type) {
    auto& m = type.methods;
    m["Eat"] = {{{ArgKind::Object, "Food"}}, [](Component& c, const auto& args, SceneObject&) {
                    if (Food* food = ArgComponent<Food>(args, 0)) static_cast<GameManager&>(c).Eat(*food);
                }};
    m["Sleep"] = {{}, [](Component& c, const auto&, SceneObject&) { static_cast<GameManager&>(c).Sleep(); }};
    m["XPBoosterActive"] = {{{ArgKind::Int, {}, 0}}, [](Component& c, const auto& args, SceneObject&) {
                                static_cast<GameManager&>(c).XPBoosterActive(static_cast<int>(ArgInt(args, 0)));
                            }};
    m["StartGame"] = {{}, [](Component& c, const auto&, SceneObject&) { static_cast<GameManager&>(c).StartGame(); }};
    // What the start panel says is still missing when it cannot start yet.
    type.fields.push_back(TextsField("NameMissing_LN", &GameManager::NameMissing_LN));
    type.fields.push_back(TextsField("CountryMissing_LN", &GameManager::CountryMissing_LN));
}

}  // namespace

// Hands out the functions above without calling them; the unnamed namespace hides them, so this
// row is the only way to reach them from outside.
Subsystem PlayerSubsystem() { return {"player", RegisterPlayerTypes, AddPlayerLoadSteps, RegisterPlayerActions, PlayerSavedKeys}; }

}  // namespace lifelong
