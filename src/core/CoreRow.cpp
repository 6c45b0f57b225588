// The core's row: its own types (the bars, the locks, the effects, the screen controls), the
// actions of panels, tabs and the gem exchange, and its steps of the start-up load.
#include "core/CoreRow.h"

#include "core/Bar.h"
#include "core/CoreKeys.h"
#include "core/GameManager.h"
#include "core/Lock.h"
#include "core/ScreenControls.h"
#include "core/SoundManager.h"

namespace lifelong {

namespace {

// Describes the core to the rest of the game as one row of data: a function that registers its
// component types, actions bound to GameManager methods, named load steps, an event subscription
// and the saved keys. GameManager::Register() reads such rows, puts their load steps in order and
// attaches the actions to the type that the row's controller names.
void RegisterCoreTypes(ComponentRegistry& registry) {
    Bar::Register(registry);
    Lock::Register(registry);
    SoundManager::Register(registry);
    ScreenControls::Register(registry);
    LoadingBar::Register(registry);
}

}  // namespace

Subsystem CoreSubsystem() {
    using G = GameManager;
    // `after` refers to a step by name, and that step may belong to another row, as "languages"
    // and "rewards" do here, so a renamed step must be renamed wherever it is referred to.
    // "PurchaseMoney" is also the name FillExchangeOffersStep() looks for in the button bindings.
    return {
        .name = "core",
        .registerTypes = RegisterCoreTypes,
        .controller = G::kTypeName,
        .actions = {{"OpenPanel", Bind(&G::OpenPanel)},
                    {"OpenPanelSilently", Bind(&G::OpenPanelSilently)},
                    {"TabSelected", Bind(&G::TabSelected)},
                    {"PurchaseMoney", Bind(&G::PurchaseMoney)},
                    {"Naber", Bind(&G::Naber)}},
        .loadSteps = {{.name = "skinTone", .stage = LoadStage::Early, .run = RunOn(&G::ReadSkinTone)},
                      {.name = "bars", .after = "rewards", .run = LoadEvery<Bar>()},
                      {.name = "money", .after = "languages", .run = RunOn(&G::LoadMoneyStep)},
                      {.name = "gems", .after = "money", .run = RunOn(&G::LoadGemsStep)},
                      {.name = "exchangeOffers", .after = "gems", .run = RunOn(&G::FillExchangeOffersStep)},
                      {.name = "level", .after = "cryptocurrencies", .run = RunOn(&G::LoadLevelStep)},
                      {.name = "locks", .after = "boosterPrice", .run = RunOn(&G::LoadLocksStep)}},
        .subscriptions = {On<NewLifeStarts>(&G::CarryIntoNewLife)},
        .savedKeys = CoreSavedKeys(),
    };
}

}  // namespace lifelong
