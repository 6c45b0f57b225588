// The core's construction from the rows, its first load and the start-up load, the core's own
// load steps, the grants of rewarded videos and the skin tone of the player's people.
#include "core/GameManager.h"

#include <cmath>

#include "core/Bar.h"
#include "core/CoreKeys.h"
#include "core/Lock.h"
#include "core/SoundManager.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// Adds each row's types, actions and saved keys to the registry; the actions go to the row's
// controller type, and the registry notes who claims each.
void RegisterRows(ComponentRegistry& registry, const std::vector<Subsystem>& rows) {
    // Types go in during a pass of their own, because a row may name a controller that a later row
    // registers; in a single pass Find() would miss it and the row's actions would not be
    // attached.
    for (const Subsystem& row : rows) {
        if (row.registerTypes) row.registerTypes(registry);
    }
    for (const Subsystem& row : rows) {
        registry.AddSavedKeys(row.savedKeys.Keys());
        if (row.actions.empty()) continue;
        // Find() hands out a const pointer, while the actions have to be written into the
        // registered type itself.
        ComponentType* controller = const_cast<ComponentType*>(registry.Find(row.controller));
        for (const RowAction& action : row.actions) {
            // The claim is noted even when the controller type was not found, so the registry
            // still knows which row wanted the action. If two rows give one controller the same
            // action name, the later declaration replaces the earlier.
            registry.Claim(std::string(action.name), std::string(row.controller), std::string(row.name));
            if (controller) controller->methods[std::string(action.name)] = action.decl;
        }
    }
}

}  // namespace

void GameManager::Register(ComponentRegistry& registry, const std::vector<Subsystem>& rows) {
    // The order is worked out once, at registration, and shared with the factory below; each
    // manager then copies it into its own loadSteps_. The factory also holds its own copy of the
    // rows, so it doesn't depend on the caller's vector staying alive.
    const auto order = std::make_shared<const std::vector<OrderedStep>>(OrderLoadSteps(rows).steps);
    ComponentType& type = registry.Add(std::string(kTypeName), [rows, order] {
        auto manager = std::make_unique<GameManager>();
        manager->loadSteps_ = *order;
        for (const Subsystem& row : rows) {
            for (const Subscription& subscription : row.subscriptions) {
                // A multimap keeps entries with equal keys in the order they were inserted, so the
                // listeners of one event are called in row order. The grants below are in a plain
                // map, where a later row with the same ad name replaces the earlier grant.
                manager->subscriptions_.emplace(subscription.event, subscription.deliver);
            }
            for (const AdGrant& grant : row.adGrants) manager->adGrants_[std::string(grant.adName)] = grant.grant;
        }
        return manager;
    });
    type.single = true;
    using G = GameManager;
    type.fields = {
        BoolField("isDelete", &G::isDelete, false),
        ColourField("green", &G::green), ColourField("red", &G::red), ColourField("yellow", &G::yellow),
        ColourField("pink", &G::pink),
        ClipField("clickSound", &G::clickSound), ClipField("badSound", &G::badSound),
        ClipField("goodSound", &G::goodSound), ClipField("levelUpSound", &G::levelUpSound),
        StringListField("whitePeople", &G::whitePeople), StringListField("africanPeople", &G::africanPeople),
        ObjectField("moneyText", &G::moneyText), ObjectField("gemText", &G::gemText),
        ObjectField("errorObject", &G::errorObject), ObjectField("errorHeader", &G::errorHeader),
        ObjectField("errorMessage", &G::errorMessage), ObjectField("errorHeaderColor", &G::errorHeaderColor),
        ObjectField("hintsParent", &G::hintsParent), ObjectField("loadScreenHintText", &G::loadScreenHintText),
        ObjectField("soundManager", &G::soundManagerObject, "SoundManager"),
        ObjectField("hunger", &G::hungerObject, "Bar"), ObjectField("happiness", &G::happinessObject, "Bar"),
        ObjectField("energy", &G::energyObject, "Bar"),
        ObjectField("levelText", &G::levelText), ObjectField("xpText", &G::xpText), ObjectField("xpSlider", &G::xpSlider),
        ObjectField("levelUpAnimation", &G::levelUpAnimation),
        ObjectField("levelUpAnimationText", &G::levelUpAnimationText),
        TextsField("YouBought_LN", &G::YouBought_LN), TextsField("HaveNotEnoughMoney_LN", &G::HaveNotEnoughMoney_LN),
        TextsField("HaveNotEnoughGem_LN", &G::HaveNotEnoughGem_LN), TextsField("Completed_LN", &G::Completed_LN),
        TextsField("Congratulations_LN", &G::Congratulations_LN), TextsField("Great_LN", &G::Great_LN),
        TextsField("Warning_LN", &G::Warning_LN), TextsField("Level_LN", &G::Level_LN),
        TextsField("Upgrade_LN", &G::Upgrade_LN), TextsField("Complete_LN", &G::Complete_LN),
        TextsField("PleaseEnterValue_LN", &G::PleaseEnterValue_LN), TextsField("InvalidValue_LN", &G::InvalidValue_LN),
        TextsField("YouWin_LN", &G::YouWin_LN),
    };
    // The load screen shows a hint by copying its first child's label.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        // An unset hintsParent passes the check, since PickLoadScreenHintStep() copes with null.
        // The index is written as std::size_t{0} because Child() also accepts a name.
        const SceneObject* hints = static_cast<const GameManager&>(c).hintsParent;
        for (std::size_t i = 0; hints && i < hints->ChildCount(); ++i) {
            const SceneObject* first = hints->Child(i)->Child(std::size_t{0});
            if (!first || !first->label) {
                return FieldProblem{"hintsParent", "hint #" + std::to_string(i) + " (" + hints->Child(i)->Name() +
                                                       ") needs a label as its first child"};
            }
        }
        return std::nullopt;
    };
    // The rows come after the controller's own type: the core's row names GameManager as its
    // controller, and its actions can be attached only once that type is in the registry.
    RegisterRows(registry, rows);
}

// A bar or the sound manager stays null when the content leaves its object unset or the object
// lacks the component, so the code that uses these pointers tests them first.
void GameManager::ResolveControllers() {
    hunger = hungerObject ? hungerObject->GetComponent<Bar>() : nullptr;
    happiness = happinessObject ? happinessObject->GetComponent<Bar>() : nullptr;
    energy = energyObject ? energyObject->GetComponent<Bar>() : nullptr;
    soundManager = soundManagerObject ? soundManagerObject->GetComponent<SoundManager>() : nullptr;
}

void GameManager::FirstLoad() {
    ResolveControllers();
    // The load is only scheduled here. With isDelete set, the store is emptied before this method
    // returns, so the load steps that run later find no saved values and fall back on the defaults
    // of their keys.
    Platform().scheduler->CallOnce(2, [this] { LoadDatas(); });
    if (isDelete) Platform().store->DeleteAll();
}

void GameManager::LoadDatas() {
    for (const OrderedStep& step : loadSteps_) step.run(GetScreen());
}

void GameManager::SaveInt(const std::string& key, int value) { Platform().store->SetInt(key, value); }
void GameManager::SaveFloat(const std::string& key, float value) { Platform().store->SetFloat(key, value); }
void GameManager::SaveString(const std::string& key, const std::string& value) { Platform().store->SetString(key, value); }
int GameManager::GetInt(const std::string& key, int defaultValue) const { return Platform().store->GetInt(key, defaultValue); }
float GameManager::GetFloat(const std::string& key, float defaultValue) const {
    return Platform().store->GetFloat(key, defaultValue);
}
std::string GameManager::GetString(const std::string& key, const std::string& defaultValue) const {
    return Platform().store->GetString(key, defaultValue);
}
void GameManager::DeleteKey(const std::string& key) { Platform().store->DeleteKey(key); }

void GameManager::GrantAd(std::string_view adName) {
    // The map's transparent comparison lets find() take the string_view without building a string.
    // A name that no row grants does nothing.
    auto grant = adGrants_.find(adName);
    if (grant != adGrants_.end()) grant->second(GetScreen());
}

void GameManager::PlayClick() {
    if (soundManager) soundManager->PlaySound(clickSound);
}

void GameManager::SetMaxBars(std::int16_t value) {
    for (Bar* bar : {hunger, happiness, energy}) {
        if (bar) bar->SetMaxBar(value);
    }
}

std::string GameManager::PersonPicture(std::int32_t id) const {
    // The empty set is handled first because the fallback below needs a first picture to exist.
    // With five pictures, ids 0 to 4 are used as they are, while -1 and 5 both become 0.
    const std::vector<std::string>& set = PeoplePictures();
    if (set.empty()) return {};
    if (id < 0 || static_cast<std::size_t>(id) >= set.size()) id = 0;
    return set[static_cast<std::size_t>(id)];
}

// Only a stored 1 counts as true; any other number reads as false.
void GameManager::ReadSkinTone() { isAfrican = kIsAfrican.Get(*Platform().store) == 1; }

void GameManager::CarryIntoNewLife(const NewLifeStarts& event) {
    // Without an heir nothing is carried over. With one, the values come from the live fields and
    // are merely queued in `carried`; they reach the store when its WriteTo() is called.
    if (!event.heir) return;
    event.carried->Int(kIsAfrican.name, isAfrican ? 1 : 0);
    event.carried->Float(kMoney.name, money);
    event.carried->Int(kGem.name, gem);
}

void GameManager::PickLoadScreenHintStep() {
    if (!hintsParent || !loadScreenHintText || hintsParent->ChildCount() == 0) return;
    // The pick is used as an index without a further test, so Range() has to leave out its upper
    // end: with four hints it is asked for 0 to 4 and must give 0 to 3. The return above keeps an
    // empty range from being asked for.
    const int pick = Draws("loadScreenHint").Range(0, static_cast<int>(hintsParent->ChildCount()));
    SceneObject* hint = hintsParent->Child(static_cast<std::size_t>(pick));
    if (SceneObject* label = hint->Child(std::size_t{0})) loadScreenHintText->SetText(label->Text());
}

void GameManager::LoadMoneyStep() {
    // SavedMoney() decides the amount to play with, but the test that follows looks at the raw
    // float key, so SetMoney() is called here only when that float is infinite or not a number.
    money = SavedMoney();
    // A repaired amount is saved at once, so the store never holds the broken one again.
    if (!std::isfinite(kMoney.Get(*Platform().store))) SetMoney(money);
    PrintMoney();
}

void GameManager::LoadGemsStep() {
    gem = kGem.Get(*Platform().store);
    PrintGem();
}

// Each exchange button says what it pays, from the gems its own binding passes, so the offer
// and the message after it never disagree, and both group digits as the player's culture does.
void GameManager::FillExchangeOffersStep() {
    ForEachButtonCalling(GetScreen(), *this, "PurchaseMoney", [this](SceneObject& button, const Binding& binding) {
        // A button without a child named "Offer" is passed over and keeps its look.
        if (SceneObject* offer = button.Child("Offer")) {
            offer->SetText(ExchangeText(static_cast<std::int32_t>(ArgInt(binding.args, 0))));
        }
    });
}

void GameManager::LoadLocksStep() {
    // Until this step fills `locks`, Unlock() has nothing to go through. It compares each lock
    // with `level`, so the level step must have run before this one; otherwise the comparison
    // would use the initial 0 instead of the saved level.
    locks = GetScreen().All<Lock>();
    for (Lock* lock : locks) lock->LoadDatas();
    Unlock();
}

}  // namespace lifelong
