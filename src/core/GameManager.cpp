// The controller's construction, first load, the main load routine and the store wrappers.
#include "core/GameManager.h"

#include <cassert>
#include <memory>

#include "platform/Screen.h"
#include "player/AvatarManager.h"
#include "player/Bar.h"
#include "player/LanguageManager.h"
#include "player/SoundManager.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

GameManager::GameManager() : maxXp(3000), xpBooster(1) {}

void GameManager::Register(ComponentRegistry& registry, const std::vector<Subsystem>& subsystems) {
    ComponentType& type = registry.Add(std::string(kTypeName), [subsystems] {
        auto manager = std::make_unique<GameManager>();
        for (const Subsystem& subsystem : subsystems) {
            if (subsystem.addLoadSteps) subsystem.addLoadSteps(*manager);
            ++manager->rowsAdded_;
        }
        return manager;
    });
    type.single = true;
    using G = GameManager;
    type.fields = {
        BoolField("isDelete", &G::isDelete, false),
        ColourField("green", &G::green), ColourField("red", &G::red), ColourField("yellow", &G::yellow),
        ColourField("pink", &G::pink),
        StringField("clickSound", &G::clickSound), StringField("badSound", &G::badSound),
        StringField("goodSound", &G::goodSound), StringField("levelUpSound", &G::levelUpSound),
        StringField("completedSound", &G::completedSound),
        StringListField("whitePeople", &G::whitePeople), StringListField("africanPeople", &G::africanPeople),
        ObjectField("moneyText", &G::moneyText), ObjectField("gemText", &G::gemText),
        ObjectField("errorObject", &G::errorObject), ObjectField("errorHeader", &G::errorHeader),
        ObjectField("errorMessage", &G::errorMessage), ObjectField("errorHeaderColor", &G::errorHeaderColor),
        ObjectField("startPanel", &G::startPanel), ObjectField("nameInput", &G::nameInput),
        ObjectField("countriesDropdown", &G::countriesDropdown), ObjectField("playerNameText", &G::playerNameText),
        ObjectField("nationalityText", &G::nationalityText),
        ObjectField("profileNameText", &G::profileNameText, {}, false),
        ObjectField("profileNationalityText", &G::profileNationalityText, {}, false),
        ObjectField("hintsParent", &G::hintsParent),
        ObjectField("loadScreenHintText", &G::loadScreenHintText),
        ObjectField("soundManager", &G::soundManagerObject, "SoundManager"),
        ObjectField("avatarManager", &G::avatarManagerObject, "AvatarManager"),
        ObjectField("hunger", &G::hungerObject, "Bar"), ObjectField("happiness", &G::happinessObject, "Bar"),
        ObjectField("energy", &G::energyObject, "Bar"),
        TextsField("Hunger_LN", &G::Hunger_LN), TextsField("YouBought_LN", &G::YouBought_LN),
        TextsField("HaveNotEnoughMoney_LN", &G::HaveNotEnoughMoney_LN),
        TextsField("HaveNotEnoughGem_LN", &G::HaveNotEnoughGem_LN), TextsField("NotHungry_LN", &G::NotHungry_LN),
        TextsField("NotTired_LN", &G::NotTired_LN), TextsField("Completed_LN", &G::Completed_LN),
        TextsField("Congratulations_LN", &G::Congratulations_LN), TextsField("Great_LN", &G::Great_LN),
        TextsField("Warning_LN", &G::Warning_LN), TextsField("Level_LN", &G::Level_LN),
        TextsField("Upgrade_LN", &G::Upgrade_LN), TextsField("Complete_LN", &G::Complete_LN),
        TextsField("MaxHunger_LN", &G::MaxHunger_LN), TextsField("NotHappy_LN", &G::NotHappy_LN),
        TextsField("MaxTired_LN", &G::MaxTired_LN), TextsField("NotReadyForJob_LN", &G::NotReadyForJob_LN),
        TextsField("MaxHappy_LN", &G::MaxHappy_LN), TextsField("YouNeed_LN", &G::YouNeed_LN),
        TextsField("LoveAnimals_LN", &G::LoveAnimals_LN),
        TextsField("PleaseEnterValue_LN", &G::PleaseEnterValue_LN), TextsField("InvalidValue_LN", &G::InvalidValue_LN),
        TextsField("YouWin_LN", &G::YouWin_LN),
        StringField("gamePageUrl", &G::gamePageUrl),
        ObjectField("gameServices", &G::gameServicesObject, "GameServicesManager"),
        ObjectField("ratePanel", &G::ratePanel), ObjectField("levelText", &G::levelText),
        ObjectField("xpText", &G::xpText), ObjectField("xpSlider", &G::xpSlider),
        ObjectField("levelUpAnimation", &G::levelUpAnimation),
        ObjectField("levelUpAnimationText", &G::levelUpAnimationText), ObjectField("xpBoosterUI", &G::xpBoosterUI),
        ObjectField("vacationAnimation", &G::vacationAnimation), ObjectField("postCardsParent", &G::postCardsParent),
        ObjectField("postCardTemplate", &G::postCardTemplate), ColourListField("colors", &G::colors),
        ObjectField("vacationCompletedText", &G::vacationCompletedText), TextsField("YouNeed_LN", &G::YouNeed_LN),
        TextsField("VacationDone_LN", &G::VacationDone_LN),
    };
    // The load screen shows a hint by copying its first child's label.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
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
    for (const Subsystem& subsystem : subsystems) {
        if (subsystem.registerActions) subsystem.registerActions(type);
    }
}

void GameManager::AddLoadStep(LoadPhase phase, std::function<void()> load) {
    // Steps of one phase run in the order of their rows in the table. Two steps of one row in one
    // phase would run in an order nobody chose: a debug build stops at the second; a release
    // build still runs both, in the order they were added, rather than lose one.
    const std::pair<LoadPhase, int> place{phase, rowsAdded_};
    assert(loadSteps_.count(place) == 0 && "a second load step of one row in one phase");
    loadSteps_.emplace(place, std::move(load));
}

void GameManager::AddFirstLoadSchedule(std::function<void()> schedule) {
    firstLoadSchedules_.push_back(std::move(schedule));
}

void GameManager::ResolveControllers() {
    hunger = hungerObject ? hungerObject->GetComponent<Bar>() : nullptr;
    happiness = happinessObject ? happinessObject->GetComponent<Bar>() : nullptr;
    energy = energyObject ? energyObject->GetComponent<Bar>() : nullptr;
    soundManager = soundManagerObject ? soundManagerObject->GetComponent<SoundManager>() : nullptr;
    avatarManager = avatarManagerObject ? avatarManagerObject->GetComponent<AvatarManager>() : nullptr;
    gameServices = gameServicesObject ? gameServicesObject->GetComponent<GameServicesManager>() : nullptr;
}

void GameManager::FirstLoad() {
    ResolveControllers();
    Platform().scheduler->CallOnce(2, [this] { LoadDatas(); });
    for (const auto& schedule : firstLoadSchedules_) schedule();
    if (isDelete) Platform().store->DeleteAll();
}

void GameManager::LoadDatas() {
    for (const auto& [phase, load] : loadSteps_) load();
}

void GameManager::SaveInt(const std::string& key, int value) { Platform().store->SetInt(key, value); }
void GameManager::SaveFloat(const std::string& key, float value) { Platform().store->SetFloat(key, value); }
void GameManager::SaveString(const std::string& key, const std::string& value) {
    Platform().store->SetString(key, value);
}
int GameManager::GetInt(const std::string& key, int defaultValue) const {
    return Platform().store->GetInt(key, defaultValue);
}
float GameManager::GetFloat(const std::string& key, float defaultValue) const {
    return Platform().store->GetFloat(key, defaultValue);
}
std::string GameManager::GetString(const std::string& key, const std::string& defaultValue) const {
    return Platform().store->GetString(key, defaultValue);
}
void GameManager::DeleteKey(const std::string& key) { Platform().store->DeleteKey(key); }

void GameManager::PlayClick() {
    if (soundManager) soundManager->PlaySound(clickSound);
}

SoundManager* GameManager::Sounds() const { return soundManager; }

}  // namespace lifelong
