// The core's row: its screen controls, its load steps (hint, money, gems, the exchange offers)
// and the controller actions it binds.
#include "core/CoreActions.h"

#include <functional>
#include <string_view>

#include "core/CoreKeys.h"
#include "core/GameManager.h"
#include "core/LoadSteps.h"
#include "core/ScreenControls.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

void RegisterCoreTypes(ComponentRegistry& registry) {
    ScreenControls::Register(registry);
    LoadingBar::Register(registry);
}

void AddCoreLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(LoadPhase::LoadScreenHint, [gm] { gm->PickLoadScreenHintStep(); });
    manager.AddLoadStep(LoadPhase::Money, [gm] {
        gm->money = kMoney.Get(*gm->Platform().store);
        gm->PrintMoney();
    });
    manager.AddLoadStep(LoadPhase::Gems, [gm] {
        gm->gem = kGem.Get(*gm->Platform().store);
        gm->PrintGem();
    });
    manager.AddLoadStep(LoadPhase::ExchangeOffers, [gm] { gm->FillExchangeOffersStep(); });
}

void RegisterCoreActions(ComponentType& type) {
    auto& m = type.methods;
    m["OpenPanel"] = {{{ArgKind::Object, {}}}, [](Component& c, const auto& args, SceneObject&) {
                          static_cast<GameManager&>(c).OpenPanel(ArgObject(args, 0));
                      }};
    m["TabSelected"] = {{{ArgKind::Object, {}}}, [](Component& c, const auto& args, SceneObject&) {
                            static_cast<GameManager&>(c).TabSelected(ArgObject(args, 0));
                        }};
    m["PurchaseMoney"] = {{{ArgKind::Int, {}, 0}}, [](Component& c, const auto& args, SceneObject&) {
                              static_cast<GameManager&>(c).PurchaseMoney(static_cast<std::int32_t>(ArgInt(args, 0)));
                          }};
    m["OpenPanelSilently"] = {{{ArgKind::Object, {}}}, [](Component& c, const auto& args, SceneObject&) {
                                  static_cast<GameManager&>(c).OpenPanelSilently(ArgObject(args, 0));
                              }};
    m["Naber"] = {{}, [](Component& c, const auto&, SceneObject&) { static_cast<GameManager&>(c).Naber(); }};
}

}  // namespace

Subsystem CoreSubsystem() { return {"core", RegisterCoreTypes, AddCoreLoadSteps, RegisterCoreActions, CoreSavedKeys}; }

void GameManager::PickLoadScreenHintStep() {
    if (!hintsParent || !loadScreenHintText || hintsParent->ChildCount() == 0) return;
    const int pick = Platform().random->Range(0, static_cast<int>(hintsParent->ChildCount()));
    SceneObject* hint = hintsParent->Child(static_cast<std::size_t>(pick));
    if (SceneObject* label = hint->Child(std::size_t{0})) loadScreenHintText->SetText(label->Text());
}

// The screen keeps its buttons with its indexes, so this costs the buttons, not the whole tree.
void GameManager::ForEachButtonCalling(std::string_view action,
                                       const std::function<void(SceneObject&, const Binding&)>& visit) {
    const std::vector<SceneObject*> buttons = GetScreen().Buttons();  // a visit may change the tree
    for (SceneObject* object : buttons) {
        if (!object->button) continue;
        for (const Binding& binding : object->button->click) {
            if (binding.receiver == this && binding.action == action) visit(*object, binding);
        }
    }
}

// Each exchange button says what it pays, from the gems its own binding passes, so the offer
// and the message after it never disagree, and both group digits as the player's culture does.
void GameManager::FillExchangeOffersStep() {
    ForEachButtonCalling("PurchaseMoney", [this](SceneObject& button, const Binding& binding) {
        if (SceneObject* offer = button.Child("Offer")) {
            offer->SetText(ExchangeText(static_cast<std::int32_t>(ArgInt(binding.args, 0))));
        }
    });
}

}  // namespace lifelong
