// The core's load steps (hint, money, gems) and the controller actions it binds.
#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "platform/Screen.h"

namespace lifelong {

void AddCoreLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(7, [gm] { gm->PickLoadScreenHintStep(); });
    manager.AddLoadStep(16, [gm] {
        gm->money = gm->Platform().store->GetFloat("money", 3000);
        gm->PrintMoney();
    });
    manager.AddLoadStep(17, [gm] {
        gm->gem = gm->Platform().store->GetInt("gem", 0);
        gm->PrintGem();
    });
}

void RegisterCoreActions(ComponentType& type) {
    auto& m = type.methods;
    m["OpenPanel"] = {{{ArgKind::Object, {}}}, [](Component& c, const auto& args, SceneObject&) {
                          static_cast<GameManager&>(c).OpenPanel(ArgObject(args, 0));
                      }};
    m["TabSelected"] = {{{ArgKind::Object, {}}}, [](Component& c, const auto& args, SceneObject&) {
                            static_cast<GameManager&>(c).TabSelected(ArgObject(args, 0));
                        }};
    m["PurchaseMoney"] = {{{ArgKind::Int, {}}}, [](Component& c, const auto& args, SceneObject&) {
                              static_cast<GameManager&>(c).PurchaseMoney(static_cast<std::int32_t>(ArgInt(args, 0)));
                          }};
    m["Naber"] = {{}, [](Component& c, const auto&, SceneObject&) { static_cast<GameManager&>(c).Naber(); }};
}

void GameManager::PickLoadScreenHintStep() {
    if (!hintsParent || !loadScreenHintText || hintsParent->ChildCount() == 0) return;
    const int pick = Platform().random->Range(0, static_cast<int>(hintsParent->ChildCount()));
    SceneObject* hint = hintsParent->Child(static_cast<std::size_t>(pick));
    if (SceneObject* label = hint->Child(std::size_t{0})) loadScreenHintText->SetText(label->Text());
}

}  // namespace lifelong
