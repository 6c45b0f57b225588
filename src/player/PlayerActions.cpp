// The player subsystem's load steps (skin tone, profile, bars, foods, avatar, level, the
// booster's price, locks) and the controller actions it binds (eat, sleep, start the game).
#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "platform/Screen.h"
#include "player/AvatarManager.h"
#include "player/Bar.h"
#include "player/Food.h"
#include "player/Lock.h"
#include "player/PlayerKeys.h"

namespace lifelong {

namespace {

// The booster's button shows the price its own binding charges, so the two never disagree.
void FillBoosterPrice(GameManager& manager) {
    manager.ForEachButtonCalling("XPBoosterActive", [&manager](SceneObject& button, const Binding& binding) {
        if (SceneObject* price = button.Child("BoosterPrice")) {
            price->SetText(manager.GemFormat(static_cast<int>(ArgInt(binding.args, 0))));
        }
    });
}

}  // namespace

void AddPlayerLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(1, [gm] { gm->isAfrican = kIsAfrican.Get(*gm->Platform().store) == 1; });
    manager.AddLoadStep(2, [gm] { gm->LoadProfileSteps(); });
    manager.AddLoadStep(10, [gm] {
        for (Bar* bar : gm->GetScreen().All<Bar>()) bar->LoadDatas();
    });
    manager.AddLoadStep(12, [gm] {
        for (Food* food : gm->GetScreen().All<Food>()) food->LoadDatas();
    });
    manager.AddLoadStep(14, [gm] {
        if (gm->avatarManager) gm->avatarManager->LoadDatas();
    });
    manager.AddLoadStep(21, [gm] { gm->LoadLevelStep(); });
    manager.AddLoadStep(21, [gm] { FillBoosterPrice(*gm); });
    manager.AddLoadStep(22, [gm] {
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
}

}  // namespace lifelong
