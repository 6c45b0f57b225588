// The game controller: the player's state, every player action and the start-up sequence.
// Its actions are defined next to the subsystem they belong to (core/, player/, ...);
// the content lays out its views, colours, clips and texts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "core/LoadPhase.h"
#include "core/Subsystem.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class AvatarManager;
class Bar;
class Food;
class GameServicesManager;
class House;
class Job;
class LearnLanguage;
class Lock;
class Person;
class Room;
class Skill;
class SoundManager;
class Vacation;
class Vehicle;

class GameManager : public Component {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    std::string_view TypeName() const override { return kTypeName; }
    // Registers the controller with every subsystem's actions; each new controller gets every
    // subsystem's load steps.
    static void Register(ComponentRegistry& registry, const std::vector<Subsystem>& subsystems);

    GameManager();

    // Start-up.
    void FirstLoad() override;
    void LoadDatas();

    // Saved state: thin wrappers over the store.
    void SaveInt(const std::string& key, int value);
    void SaveFloat(const std::string& key, float value);
    void SaveString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void DeleteKey(const std::string& key);

    // Money and gems.
    float GetMoney() const { return money; }
    float SetMoney(float value);
    void PrintMoney();
    std::string MoneyFormat(float value) const;
    std::int32_t GetGem() const { return gem; }
    std::int32_t SetGem(std::int32_t value);
    void PrintGem();
    std::string GemFormat(std::int64_t value) const;
    void PurchaseMoney(std::int32_t gemValue);
    // "<gems> <sprite=3> <money>": what an exchange of `gemValue` gems pays, as its button
    // and its success message show it.
    std::string ExchangeText(std::int32_t gemValue) const;

    // Messages, panels and tabs.
    void Message(const std::string& message, const std::optional<std::string>& header = std::nullopt,
                 const std::optional<Color>& color = std::nullopt);
    // A typed value the action cannot take: "please enter a value" under "invalid value".
    void RefuseTypedValue(const std::optional<Color>& color = std::nullopt);
    void OpenPanel(SceneObject* panel);
    // OpenPanel without the click, for the layout's own opening of the first panel.
    void OpenPanelSilently(SceneObject* panel);
    void TabSelected(SceneObject* image);
    void ActiveButton(SceneObject* button, std::uint8_t delayTime);
    void Naber();

    // Needs: food and sleep.
    void Eat(Food& food);
    void Sleep();
    void SetMaxBars(std::int16_t value);
    void MaxHunger();

    // Profile: the start panel names what is missing (the name, the country) instead of starting.
    void StartGame();
    DynamicText NameMissing_LN, CountryMissing_LN;

    // Experience, levels, locks and the XP booster.
    void SetXP(std::uint8_t value);
    void SetLevel();
    void Unlock();
    void XPBoosterActive(int price);
    void XPBoosterPassive();

    // Career: skills, languages, work.
    void UpgradeSkill(Skill& skill);
    void LearnLanguage(class LearnLanguage& language);
    void Work(Job& job);

    // Trips and postcards.
    void GoToVacation(Vacation& vacation);
    // Every destination row, with a postcard for each one visited.
    void LoadVacationsStep();
    // Possessions: houses, vehicles and rooms (their fields are registered by their subsystem).
    void BuyHouse(House& house, bool isGem);
    void BuyVehicle(Vehicle& vehicle, bool isGem);
    void BuyRoom(Room& room, bool isGem);
    void LoadSelectedVehicleAndHouse();
    void LoadSelectedRooms();
    SceneObject *selectedHouseText = nullptr, *selectedCarText = nullptr;
    House* selectedHouse = nullptr;
    Vehicle* selectedCar = nullptr;
    SceneObject *selectedLivingRoomImage = nullptr, *selectedBedroomImage = nullptr, *selectedKitchenImage = nullptr;
    SceneObject *livingRoomsParent = nullptr, *bedroomsParent = nullptr, *kitchensParent = nullptr;
    std::uint8_t selectedLivingRoomIndex = 0, selectedBedroomIndex = 0, selectedKitchenIndex = 0;
    DynamicText Select_LN, Selected_LN;

    // People and relationships (their fields are registered by their subsystem).
    void ShowPerson(Person& person);
    void SelectedPersonFill();
    void Love();
    void BreakUp();
    void Kiss();
    void MarriageWithCash(int price);
    void MarriageWithGem(int price);
    void Married();
    void ActivityWithFriend(int money);
    // `pressed` is the button that asked; it rests for 10 seconds.
    void AskForMoney(SceneObject* pressed);
    void GiveGift(int price);
    void Fight();
    void LoadPeopleStep();
    Person* selectedPerson = nullptr;
    bool isLove = false;
    std::vector<std::string> peopleNames;
    SceneObject *selectedPeopleText = nullptr, *selectedPeopleImage = nullptr, *selectedPeopleSlider = nullptr,
                *selectedPeopleRelationText = nullptr;
    SceneObject *spouseImage = nullptr, *spouseNameText = nullptr, *maritalStatusText = nullptr;
    SceneObject *loveButton = nullptr, *personInfo = nullptr, *peopleParent = nullptr;
    std::vector<SceneObject*> loveButtons;
    std::string nullPersonSprite;
    DynamicText Married_LN, InLove_LN, FallInLove_LN, CannotLove_LN, YouHaveLove_LN, BrokeUp_LN, Kissed_LN,
        SpentTimeCompleted_LN, GaveMoney_LN, NotEnoughAskForMoney_LN, GaveGift_LN, Fight_LN;

    // Children and a new life (their fields are registered by their subsystem).
    void HaveBaby();
    void BabySave();
    void BabySaved();
    void StartNewLife();
    void FillChildrenList();
    void StartNewLifeAsChild();
    void LoadChildrenStep();
    std::uint8_t childCount = 0;
    std::uint8_t childIndex = 0;
    Person* child = nullptr;
    SceneObject *childNameInput = nullptr, *childNamePanel = nullptr, *babyGender = nullptr;
    SceneObject *childrenList = nullptr, *startAsChild = nullptr, *childTemplate = nullptr;
    std::string boyGender, girlGender;
    std::vector<std::string> whiteChilds, africanChilds;
    DynamicText NameExists_LN, BabyBorn_LN, TooManyChildren_LN;
    // Pets (their fields are registered by their subsystem): the pet view works on the selected
    // pet; its adopt button starts the video named "PetAdoptAd", whose completion calls Adopt.
    void ShowPet(class Pet& pet);
    void SelectedPetFill();
    void Adopt();
    void BathPet();
    void PlayWithPet();
    void FeedYourPet();
    void Vet();
    void RehomeYourPet();
    Pet* selectedPet = nullptr;
    SceneObject *selectedPetText = nullptr, *selectedPetImage = nullptr, *selectedPetSlider = nullptr;
    SceneObject *adoptButton = nullptr, *petInfo = nullptr;
    std::vector<SceneObject*> petButtons;
    DynamicText PlayedPet_LN, FedPet_LN, PetMaxHealth_LN, PetHealed_LN;

    // Game services and the rating prompt.
    void SendMoneyToLeaderboard();
    void RateUsPanel();
    void RateUs(bool isRated);
    void OpenURL(const std::string& url);

    void PlayClick();
    SoundManager* Sounds() const;

    // Player state.
    float money = 0;
    std::int32_t gem = 0;
    std::int16_t xp = 0;
    std::int64_t xpEarned = 0;  // every point this run has earned, across level-ups
    std::int16_t maxXp = 0;
    std::int16_t level = 0;
    std::uint8_t xpBooster = 0;
    bool isAfrican = false;
    SceneObject* visiblePanel = nullptr;
    SceneObject* selectedButton = nullptr;

    // Content: switches, colours, clips, picture sets.
    bool isDelete = false;
    Color green, red, yellow, pink;
    std::string clickSound, badSound, goodSound, levelUpSound, completedSound;
    std::vector<std::string> whitePeople, africanPeople;
    // The game's own page, opened by the rating prompt, where the host names none (Services::gamePage).
    std::string gamePageUrl;

    // Content: views.
    SceneObject* moneyText = nullptr;
    SceneObject* gemText = nullptr;
    SceneObject* errorObject = nullptr;
    SceneObject* errorHeader = nullptr;
    SceneObject* errorMessage = nullptr;
    SceneObject* errorHeaderColor = nullptr;
    SceneObject* startPanel = nullptr;
    SceneObject* nameInput = nullptr;
    SceneObject* countriesDropdown = nullptr;
    SceneObject* playerNameText = nullptr;
    SceneObject* nationalityText = nullptr;
    // The profile tab's copies of the two captions above; a layout may leave them out.
    SceneObject* profileNameText = nullptr;
    SceneObject* profileNationalityText = nullptr;
    SceneObject* hintsParent = nullptr;
    SceneObject* loadScreenHintText = nullptr;
    SceneObject* soundManagerObject = nullptr;
    SceneObject* avatarManagerObject = nullptr;
    SceneObject* hungerObject = nullptr;
    SceneObject* happinessObject = nullptr;
    SceneObject* energyObject = nullptr;
    Bar* hunger = nullptr;
    Bar* happiness = nullptr;
    Bar* energy = nullptr;
    AvatarManager* avatarManager = nullptr;
    SoundManager* soundManager = nullptr;
    SceneObject* gameServicesObject = nullptr;
    GameServicesManager* gameServices = nullptr;
    SceneObject* ratePanel = nullptr;
    SceneObject* levelText = nullptr;
    SceneObject* xpText = nullptr;
    SceneObject* xpSlider = nullptr;
    SceneObject* levelUpAnimation = nullptr;
    SceneObject* levelUpAnimationText = nullptr;
    SceneObject* xpBoosterUI = nullptr;
    std::vector<Lock*> locks;
    SceneObject* vacationAnimation = nullptr;
    SceneObject* postCardsParent = nullptr;
    SceneObject* postCardTemplate = nullptr;
    std::vector<Color> colors;  // postcard backgrounds, one drawn for each new postcard
    SceneObject* postCard = nullptr;  // the postcard added last
    SceneObject* vacationCompletedText = nullptr;

    // Content: the game's message vocabulary.
    DynamicText Hunger_LN, YouBought_LN, HaveNotEnoughMoney_LN, HaveNotEnoughGem_LN, NotHungry_LN, NotTired_LN,
        Completed_LN, Congratulations_LN, Great_LN, Warning_LN, Level_LN, Upgrade_LN, Complete_LN, MaxHunger_LN,
        NotHappy_LN, MaxTired_LN, NotReadyForJob_LN, YouNeed_LN, VacationDone_LN;
    DynamicText MaxHappy_LN, LoveAnimals_LN;  // hobbies
    // A typed value refused (the company's name, a trade, a stake) and the outcome of a win.
    DynamicText PleaseEnterValue_LN, InvalidValue_LN, YouWin_LN;
    // Company: founding it, the batch cycle and upgrades (their fields are registered by their
    // subsystem, which also holds the company's own state).
    void UnlockCompanyCash(int price);
    void UnlockCompanyGem(int price);
    void BuyProducts();
    void DeliverWith(const std::string& type);
    void SellProducts();
    void UpgradeCompany();
    class CompanyManager* company = nullptr;
    SceneObject* _companyLockPanel = nullptr;
    SceneObject* _companyNameInput = nullptr;
    DynamicText CompanyUnlocked_LN, CompanyFull_LN;
    // Social media: a post every 10 seconds brings followers and money; packs sell followers
    // for gems. The rewarded post's button is laid out hidden until the game has videos to show.
    void UploadPost();
    void BuyFollowers(std::int16_t amount, std::uint8_t price);
    class SocialMedia* socialMedia = nullptr;
    SceneObject* uploadPostButton = nullptr;
    SceneObject* uploadPostAd = nullptr;
    // The dice bet: a typed stake, two dice, a double pays four times the stake.
    void PlayBet();
    SceneObject* betValueText = nullptr;
    SceneObject* diceAnimations = nullptr;
    std::vector<std::string> diceSprites;  // the six faces, index 0 ... 5
    SceneObject *_dice1 = nullptr, *_dice2 = nullptr;
    DynamicText YouLose_LN;
    // Markets: a typed amount of shares or coins bought or sold at the current price.
    void BuyStock(class CompanyStock& stock, std::int16_t amount);
    void SellStock(CompanyStock& stock, std::int16_t amount);
    void BuyCrypto(class Cryptocurrency& crypto, std::int16_t amount);
    void SellCrypto(Cryptocurrency& crypto, std::int16_t amount);
    // The free hobby's rewarded-video button: laid out hidden until the game has videos to show.
    SceneObject* maxHappinessAd = nullptr;

    // Rewarded videos and the bonus pop-up. Each subsystem grants its own boosts by ad name
    // (the name of the button that starts the video); other names grant nothing.
    void AddAdGrant(std::string adName, std::function<void()> grant);
    bool HasAdGrant(const std::string& adName) const { return adGrants_.contains(adName); }
    void RewardedAdCompleted(const std::string& adName);
    void AdWatched(const std::string& adName);
    void RewardedAdSkipped();
    void BonusObjectCreated();
    void BonusCollected();
    SceneObject* bonusObject = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* bonusMoneyText = nullptr;
    SceneObject* bonusAdButton = nullptr;
    float bonusMoney = 0;
    DynamicText NotCompleted_LN, RewardLost_LN;

    // Daily rewards and promo codes (their fields are registered by their subsystems). A code
    // pays its gems once per life while the campaign of its name is active.
    void RewardTaked(std::int16_t value);
    void ApplyPromoCode(const std::string& code);
    class Campaign* FilterCampaignByName(const std::string& filter) const;
    void PromoCodeApplied(const std::string& code);
    void ErrorPromoCode();
    std::vector<Campaign*> campaigns;  // every campaign on the screen, in tree order
    SceneObject* codeInput = nullptr;
    DynamicText DailyRewardCollected_LN, Collect_LN, Collected_LN;

    // `LoadDatas` runs these in the order of their phases; each subsystem adds its own, one
    // step to a phase.
    void AddLoadStep(LoadPhase phase, std::function<void()> load);
    // First-load schedules of other subsystems (the wealth report, the bonus pop-up).
    void AddFirstLoadSchedule(std::function<void()> schedule);

    // Load steps of this controller's own state.
    void LoadLevelStep();
    void PickLoadScreenHintStep();
    void FillExchangeOffersStep();
    // Every button on the screen, shown or hidden, whose click calls `action` on this
    // controller, with that binding, in tree order.
    void ForEachButtonCalling(std::string_view action,
                              const std::function<void(SceneObject& button, const Binding& binding)>& visit);
    void LoadProfileSteps();
    void ShowProfile(const std::string& name, const std::string& country);
    void FillCountries();

private:
    void ResolveControllers();
    void PostCard(Vacation& vacation);
    void HouseBought(House& house);
    void VehicleBought(Vehicle& vehicle);
    void UsedRoom(Room& room, SceneObject* parent, SceneObject* roomImage, std::uint8_t index);
    void SelectRoom(Room& room);

    // By phase, then by the row of the table that added them.
    std::multimap<std::pair<LoadPhase, int>, std::function<void()>> loadSteps_;
    int rowsAdded_ = 0;
    std::vector<std::function<void()>> firstLoadSchedules_;
    std::map<std::string, std::function<void()>, std::less<>> adGrants_;
};

}  // namespace lifelong
