// The game's core, the one controller every subsystem reaches: money and gems with their texts,
// the message pop-up, panels and tabs, the need bars, experience, levels and locks, the
// start-up load, the event channel between subsystems and the rewarded videos' grants. It
// knows no subsystem: each brings its own controller, and its row says how it plugs in.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/AchievementCounter.h"
#include "core/GameEvents.h"
#include "core/LoadOrder.h"
#include "core/Subsystem.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class Bar;
class Lock;
class SoundManager;

class GameManager : public Component {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    std::string_view TypeName() const override { return kTypeName; }
    // The core's own type, with what every row adds to the game: types, actions, steps, grants.
    static void Register(ComponentRegistry& registry, const std::vector<Subsystem>& rows);

    void FirstLoad() override;
    void LoadDatas();

    // The saved state, for whoever has no declared key at hand.
    void SaveInt(const std::string& key, int value);
    void SaveFloat(const std::string& key, float value);
    void SaveString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void DeleteKey(const std::string& key);

    // Money and gems: saved the moment they change and shown in the top bar. Money is held in a
    // double, so no earning of a life is lost to rounding, and never passes kMostMoney.
    static constexpr double kMostMoney = 1e15;
    double GetMoney() const { return money; }
    double SetMoney(double value);
    void PrintMoney();
    std::string MoneyFormat(float value) const;
    std::int32_t GetGem() const { return gem; }
    std::int32_t SetGem(std::int32_t value);
    void PrintGem();
    std::string GemFormat(std::int64_t value) const;
    void PurchaseMoney(std::int32_t gemValue);
    // "<gems> <sprite=3> <money>": what an exchange of `gemValue` gems pays.
    std::string ExchangeText(std::int32_t gemValue) const;

    // Messages, panels and tabs. A "warning" is a message with neither header nor colour.
    void Message(const std::string& message, const std::optional<std::string>& header = std::nullopt,
                 const std::optional<Color>& color = std::nullopt);
    // A typed value the action cannot take: "please enter a value" under "invalid value".
    void RefuseTypedValue(const std::optional<Color>& color = std::nullopt);
    void OpenPanel(SceneObject* panel);
    void OpenPanelSilently(SceneObject* panel);  // the layout's own opening, without the click
    void TabSelected(SceneObject* image);
    void ActiveButton(SceneObject* button, std::uint8_t delayTime);  // interactable again after the delay
    void Naber();
    void PlayClick();
    SoundManager* Sounds() const { return soundManager; }

    // The three need bars, and their maxima raised together.
    void SetMaxBars(std::int16_t value);
    Bar *hunger = nullptr, *happiness = nullptr, *energy = nullptr;

    // Experience and levels; a level-up lifts the locks of its level.
    void SetXP(std::uint8_t value);
    void SetLevel();
    void Unlock();
    void SetXpFactor(std::uint8_t factor) { xpBooster = factor; }
    void LoadLevelStep();

    // What the subsystems tell each other, and the achievements they earn.
    template <class Event>
    void Publish(const Event& event) {
        auto listeners = subscriptions_.equal_range(KeyOf<Event>());
        for (auto it = listeners.first; it != listeners.second; ++it) it->second(GetScreen(), &event);
    }
    void UnlockAchievement(std::string_view achievement) { Publish(AchievementEarned{achievement}); }
    void ReachedCount(AchievementCounter counter, std::int64_t value) { Publish(CountReached{counter, value}); }

    // Rewarded videos: each row grants its own boosts by ad name (the name of the video's button).
    bool HasAdGrant(std::string_view adName) const { return adGrants_.contains(adName); }
    void GrantAd(std::string_view adName);

    // The player's people: the skin tone of the portrait decides the pictures of partners and
    // children; a picture number outside the set shows its first picture.
    const std::vector<std::string>& PeoplePictures() const { return isAfrican ? africanPeople : whitePeople; }
    std::string PersonPicture(std::int32_t id) const;

    // Player state.
    double money = 0;
    std::int32_t gem = 0;
    std::int16_t xp = 0;
    std::int64_t xpEarned = 0;  // every point this run has earned, across level-ups
    std::int16_t maxXp = 3000;
    std::int16_t level = 0;
    std::uint8_t xpBooster = 1;
    bool isAfrican = false;
    SceneObject* visiblePanel = nullptr;
    SceneObject* selectedButton = nullptr;

    // Content: switches, colours, clips, pictures, views and the core's words.
    bool isDelete = false;
    Color green, red, yellow, pink;
    std::string clickSound, badSound, goodSound, levelUpSound;
    std::vector<std::string> whitePeople, africanPeople;
    SceneObject *moneyText = nullptr, *gemText = nullptr;
    SceneObject *errorObject = nullptr, *errorHeader = nullptr, *errorMessage = nullptr, *errorHeaderColor = nullptr;
    SceneObject *hintsParent = nullptr, *loadScreenHintText = nullptr;
    SceneObject *levelText = nullptr, *xpText = nullptr, *xpSlider = nullptr;
    SceneObject *levelUpAnimation = nullptr, *levelUpAnimationText = nullptr;
    SceneObject *soundManagerObject = nullptr, *hungerObject = nullptr, *happinessObject = nullptr, *energyObject = nullptr;
    SoundManager* soundManager = nullptr;
    std::vector<Lock*> locks;
    DynamicText YouBought_LN, HaveNotEnoughMoney_LN, HaveNotEnoughGem_LN, Completed_LN, Congratulations_LN, Great_LN,
        Warning_LN, Level_LN, Upgrade_LN, Complete_LN, PleaseEnterValue_LN, InvalidValue_LN, YouWin_LN;

    // The core's own load steps.
    void PickLoadScreenHintStep();
    void LoadMoneyStep();
    void LoadGemsStep();
    void FillExchangeOffersStep();
    void LoadLocksStep();
    // A new life as a child keeps the money, the gems and the skin tone.
    void CarryIntoNewLife(const NewLifeStarts& event);
    void ReadSkinTone();

private:
    void ResolveControllers();
    // The money the store holds, made sound: see GameManagerMoney.cpp.
    double SavedMoney() const;

    std::vector<OrderedStep> loadSteps_;
    std::multimap<EventKey, std::function<void(Screen&, const void*)>> subscriptions_;
    std::map<std::string, std::function<void(Screen&)>, std::less<>> adGrants_;
};

}  // namespace lifelong
