// The month of one simulated player. Index of this file:
//   [LOOK]     what the player sees: the screen's rows, found anew after every restart
//   [PRESS]    one press and what it did to the money: sources, expected amounts, faults
//   [NEWS]     milestones and firsts, the stretches with nothing new, the daily curve
//   [NEEDS]    eating, sleeping and happiness; skills, work and spare purchases
//   [STYLES]   the company, the gambler's games, the family
//   [DAY]      stretches of play and breaks, the month
#include "balancecheck/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include "balancecheck/Phone.h"
#include "business/CompanyManager.h"
#include "business/DiceController.h"
#include "business/CompanyStock.h"
#include "business/SocialMedia.h"
#include "career/Hobby.h"
#include "career/HobbyItem.h"
#include "career/House.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Room.h"
#include "career/Skill.h"
#include "career/TravelController.h"
#include "career/Vacation.h"
#include "career/Vehicle.h"
#include "core/Bar.h"
#include "core/GameManager.h"
#include "core/Lock.h"
#include "family/ChildrenController.h"
#include "family/PeopleController.h"
#include "family/Person.h"
#include "family/Pet.h"
#include "family/PetsController.h"
#include "platform/RewardedVideos.h"
#include "player/Food.h"
#include "player/ProfileController.h"
#include "rewards/BonusController.h"
#include "rewards/Reward.h"

namespace lifelong::balance {

namespace {

// Below this energy Practise sleeps first instead of pressing a hobby.
constexpr std::int16_t kHobbyEnergy = 5;
// Shared by two sides that must agree: TakeTrip travels from this language value up, and BuySpare
// offers lessons below it.
constexpr std::uint8_t kTripLanguage = 10;
constexpr int kStallPresses = 400;  // presses in a row that change nothing the player holds
constexpr const char* kPromoCodes[] = {"GIFTBOX42X", "HOLIDAYFUN", "SNOWFLAKEPARTY", "FROSTYMORNINGS"};
constexpr int kMilestoneLevels[] = {2, 5, 10, 20, 50, 100};

bool CallsAction(const SceneObject& object, std::string_view action) {
    return object.button && BindingsCall(object.button->click, action, nullptr);
}

// Searches depth first, the object itself before its children, and returns the first match. Hidden
// buttons are found too, so callers that care about visibility test it themselves.
SceneObject* ButtonCalling(SceneObject& from, std::string_view action) {
    if (CallsAction(from, action)) return &from;
    for (const auto& child : from.Children()) {
        if (SceneObject* found = ButtonCalling(*child, action)) return found;
    }
    return nullptr;
}

// Appends to `found` without clearing it, which lets Court gather two actions into one list.
void ButtonsCalling(SceneObject& from, std::string_view action, std::vector<SceneObject*>& found) {
    if (CallsAction(from, action)) found.push_back(&from);
    for (const auto& child : from.Children()) ButtonsCalling(*child, action, found);
}

// Bindings without arguments are passed over. The callers read the result as a price, so a button
// with no argument counts as costing 0. The object must have a button, as those found by
// ButtonCalling do.
std::int64_t FirstArg(const SceneObject& button) {
    for (const Binding& binding : button.button->click) {
        if (!binding.args.empty()) return ArgInt(binding.args, 0);
    }
    return 0;
}

// Takes null, so the result of a lookup can be handed in unchecked. It says nothing about
// visibility.
bool Usable(const SceneObject* button) { return button && button->button && button->button->interactable; }

// Looks at the row's direct children alone, and a lock that is switched off counts as no lock.
const Lock* ShownLock(const Component& row) {
    for (const auto& child : row.Object().Children()) {
        const Lock* lock = child->GetComponent<Lock>();
        if (lock && child->ActiveSelf()) return lock;
    }
    return nullptr;
}

// The two lists run in parallel, and the shorter one ends the walk. With wanted values 10 and 5
// and skills at 12 and 3, the second skill is returned; null means the job's skills suffice.
Skill* MissingSkill(const Job& job) {
    for (std::size_t i = 0; i < job._skills.size() && i < job._values.size(); ++i) {
        if (job._skills[i] && job._skills[i]->_skillValue < job._values[i]) return job._skills[i];
    }
    return nullptr;
}

// The source of a press's money, by the action its button calls.
std::string SourceOf(std::string_view action) {
    // The names returned are the keys of the report's income, and LifeReport::Net and the month's
    // checks look them up by the same spelling. Money from a bonus can't be told by the action, so
    // those callers name the source themselves.
    if (action == "Work") return "jobs";
    if (action == "SellProducts" || action == "BuyProducts" || action.starts_with("UnlockCompany") ||
        action == "UpgradeCompany" || action == "DeliverWith")
        return "company";
    if (action == "BuyStock" || action == "SellStock" || action == "BuyCrypto" || action == "SellCrypto") return "markets";
    if (action == "PlayBet") return "dice";
    if (action == "UploadPost" || action == "BuyFollowers") return "social";
    if (action == "TakeReward" || action == "TakeSlot" || action == "Reward") return "daily rewards";
    return "other";
}

// Live drives the month, Step picks one act at a time, and nearly all acts end in Press, which
// taps, books the money and looks for news. Watch does the same booking for a break. The phone is
// held by reference and must outlive the player.
class Player {
public:
    Player(Phone& phone, const LifeOptions& options) : phone_(phone), options_(options) {
        report_.style = StyleName(options.style);
        report_.seed = options.seed;
        report_.days = options.days;
    }

    LifeReport Live();

private:
    // ---- [LOOK] ----
    Screen& GetScreen() { return phone_.GetScreen(); }
    // Looked up at each call because a restart or rebuild replaces the object. It is dereferenced
    // unchecked, so a GameManager must be on the screen.
    GameManager& Game() { return *GetScreen().First<GameManager>(); }
    template <typename T>
    T* Find() { return GetScreen().First<T>(); }
    template <typename T>
    std::vector<T*> All() { return GetScreen().All<T>(); }
    std::mt19937_64& Dice() { return phone_.Dice(); }
    // Each call uses up a draw from the phone's dice, so adding or reordering calls changes how a
    // seed plays out.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(Dice()) < p; }

    // ---- [PRESS] ----
    struct Outcome {
        bool taken = false;
        // Also 0 when the screen was rebuilt during the press, so it does not prove that nothing
        // was paid.
        double delta = 0;
    };
    // `justAfter` looks at the game the moment the press is taken, before any pop-up is closed.
    Outcome Press(SceneObject* button, std::string source = "", const std::function<void()>& justAfter = {});
    void Type(SceneObject* input, const std::string& text);
    void Expect(const char* what, double delta, double expected);
    void Fault(const std::string& text);
    void ClosePopUps();
    void CheckMoney();
    void Watch(const std::string& source);

    // ---- [NEWS] ----
    void Note(const std::string& milestone);
    void NewThing();
    void LookForNews();
    void CloseDay();

    // ---- [NEEDS] ----
    void FillStartPanel();
    bool CollectBonus();
    bool CollectDaily();
    bool ApplyPromoCodes();
    bool KeepUp(int need);
    void Eat();
    void Sleep();
    void RaiseHappiness();
    bool TakeTrip(bool newPlace);
    bool Practise();
    bool BuySkill(Skill& skill);
    bool BuySpare();
    void Work(Job& job);
    bool Career(bool mayWork);

    // ---- [STYLES] ----
    bool RunCompany();
    bool Gamble();
    bool Post();
    bool RollDice();
    bool Trade();
    bool Family();
    bool Court();
    bool RaiseChild();
    bool KeepPet();
    bool StartNewLife();

    // ---- [DAY] ----
    void Step();
    void PlayStretch(double seconds);
    void Break();

    Phone& phone_;
    LifeOptions options_;
    LifeReport report_;
    std::set<std::string> news_;  // every milestone and first already noted
    double lastNewAt_ = 0;        // seconds of play at the last new thing
    // The day the current quiet stretch began, moved together with lastNewAt_.
    int quietFromDay_ = 0;
    // Presses in a row after which lastState_ was still the same.
    int still_ = 0;
    std::string lastState_;
    int dayPresses_ = 0, dayHappy_ = 0, dayNew_ = 0, day_ = 0;
    // The phone's press count when day_ began; the day's presses are the difference.
    int pressesAtDayStart_ = 0;
    bool codesTried_ = false;
    bool dailyLooked_ = false;  // the daily rewards panel opened this sitting
    bool newLifeDone_ = false;
    // Counted in presses, not in time: the press at which the shares were bought, and below it how
    // many more to hold them.
    int tradeHeldSince_ = 0;
    int tradeHold_ = 0;
    double tradePaid_ = 0;
    // The last text of the game's error view, kept so that a stall can quote it.
    std::string lastWarning_;
};

// ---- [PRESS] ----

Player::Outcome Player::Press(SceneObject* button, std::string source, const std::function<void()>& justAfter) {
    // A null button ends here with nothing counted, which lets callers pass a failed lookup
    // straight in.
    if (!button) return {};
    // Read before the tap, since the press may destroy the button. The first binding names the
    // press.
    const std::string action = button->button && !button->button->click.empty() ? button->button->click.front().action : "";
    if (source.empty()) source = SourceOf(action);
    const double before = Game().money;
    // Compared again after the tap: once the screen has been rebuilt, the money before it is no
    // fair base for a difference.
    const int generation = phone_.ScreenGeneration();
    const int pressesBefore = phone_.Presses();
    const bool taken = phone_.Tap(*button);
    // Skipped after a rebuild, because the objects the callback captured are gone by then.
    if (justAfter && phone_.ScreenGeneration() == generation) justAfter();
    // The tap's last press is the button's own and the rest are navigation: 4 presses more on the
    // phone make 3 for navigation and 1 for the action.
    report_.pressesBy["navigation"] += phone_.Presses() - pressesBefore - 1;
    ++report_.pressesBy[action.empty() ? "?" : action];
    const double delta = phone_.ScreenGeneration() == generation ? Game().money - before : 0;
    if (delta > 0) report_.income[source] += delta;
    // The delta is negative, so subtracting it adds the cost: -250 books 250. Under "other" the
    // action's name tells more, so it becomes the key.
    if (delta < 0) report_.spent[source == "other" ? action : source] -= delta;
    // Any drop in money counts as a purchase, and the -1 it starts from marks that none has come
    // yet.
    if (delta < 0 && report_.firstPurchaseSeconds < 0) report_.firstPurchaseSeconds = phone_.PlaySeconds();
    CheckMoney();
    // Pop-ups close after the delta is taken and before the news, so that a warning is already in
    // lastWarning_ when LookForNews reports a stall.
    ClosePopUps();
    LookForNews();
    return {taken, delta};
}

// Counts the typing and its navigation but does not book money or look for news; the press that
// follows does that.
void Player::Type(SceneObject* input, const std::string& text) {
    if (!input) return;
    const int pressesBefore = phone_.Presses();
    phone_.Type(*input, text);
    report_.pressesBy["navigation"] += phone_.Presses() - pressesBefore - 1;
    ++report_.pressesBy["typing"];
}

void Player::Fault(const std::string& text) {
    // Holds 20 faults at most, so one broken rule repeated at each press can't flood the report.
    if (report_.faults.size() < 20) report_.faults.push_back("day " + std::to_string(phone_.Day()) + ": " + text);
}

// Costs are passed as negative amounts. The comparison is exact, with no tolerance, so `expected`
// has to be worked out just as the game does it.
void Player::Expect(const char* what, double delta, double expected) {
    if (delta == expected) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s of %.2f changed the money by %.2f", what, expected, delta);
    Fault(text);
}

void Player::CheckMoney() {
    const double money = Game().money;
    // Catches NaN and infinity as well as debt; exactly 0 is allowed.
    if (std::isfinite(money) && money >= 0) return;
    char text[80];
    std::snprintf(text, sizeof text, "money became %g", money);
    Fault(text);
}

// A message, the level-up view or a postcard: read and closed with its own button, a press.
void Player::ClosePopUps() {
    // Several views can be stacked, and each round closes one. The limit keeps a view that refuses
    // to close from holding the player here forever.
    for (int round = 0; round < 4; ++round) {
        GameManager& game = Game();
        SceneObject* open = nullptr;
        const TravelController* travel = Find<TravelController>();
        for (SceneObject* view : {game.errorObject, game.levelUpAnimation, travel ? travel->vacationAnimation : nullptr}) {
            // When more than one is open the last in the list wins, so a postcard goes before the
            // level-up view and the error message comes last.
            if (view && view->ActiveInHierarchy()) open = view;
        }
        if (!open) return;
        if (open == game.errorObject && game.errorMessage) lastWarning_ = game.errorMessage->Text();
        SceneObject* close = ButtonCalling(*open, "Hide");
        if (!close) return;
        const int pressesBefore = phone_.Presses();
        // Tapped on the phone directly, since Press calls this method and would recurse.
        // Navigation is booked under "OK" here too.
        phone_.Tap(*close);
        report_.pressesBy["OK"] += phone_.Presses() - pressesBefore;
    }
}

// The break runs to its end; what its grant paid is the source's.
void Player::Watch(const std::string& source) {
    // Taken after the press that started the break has been booked, so nothing is counted twice. A
    // fall in money during the break is not booked as spent.
    const double before = Game().money;
    phone_.WatchBreak();
    ++report_.pressesBy["video watched"];
    const double delta = Game().money - before;
    if (delta > 0) report_.income[source] += delta;
    CheckMoney();
    ClosePopUps();
    LookForNews();
}

// ---- [NEWS] ----

void Player::NewThing() {
    const double quiet = (phone_.PlaySeconds() - lastNewAt_) / 60;
    if (quiet > report_.longestQuietMinutes) report_.longestQuietMinutes = quiet, report_.longestQuietFromDay = quietFromDay_;
    // A stretch counts whole when it began within the first two hours: from 7000 s to 8200 s gives
    // 20 minutes. The test needs the old lastNewAt_, so it must stand before the update below.
    if (lastNewAt_ < 7200) report_.longestQuietFirstTwoHours = std::max(report_.longestQuietFirstTwoHours, quiet);
    lastNewAt_ = phone_.PlaySeconds();
    quietFromDay_ = phone_.Day();
    ++dayNew_;
}

void Player::Note(const std::string& milestone) {
    // Inserting into the set makes repeated calls harmless, which is why LookForNews can offer the
    // same milestones after each press.
    if (!news_.insert(milestone).second) return;
    report_.milestones.push_back({milestone, phone_.Day(), phone_.Presses(), phone_.PlaySeconds() / 60});
    NewThing();
}

// Polls the state of the game instead of waiting for events, so it finds what changed whatever
// caused it, a press, a break or time passing. The sets of the report and news_ keep each finding
// to one entry.
void Player::LookForNews() {
    GameManager& game = Game();
    report_.money = game.money;
    report_.mostMoney = std::max(report_.mostMoney, game.money);
    report_.level = game.level;
    report_.mostLevel = std::max<int>(report_.mostLevel, game.level);
    // A jump over several marks notes each: from level 4 to 11 brings both "level 5" and "level
    // 10".
    for (int level : kMilestoneLevels) {
        if (game.level >= level) Note("level " + std::to_string(level));
    }
    for (const Lock* lock : game.locks) {
        if (lock && game.level >= lock->unlockLevel) {
            // Keyed by level, not by row, so three locks that open at the same level make one new
            // thing.
            if (news_.insert("unlock " + std::to_string(lock->unlockLevel)).second) NewThing();
        }
    }
    for (House* house : All<House>()) {
        // The set feeds the check of what no player reached, while the noted name gives the day
        // that CarefulMonth asks DayOf for.
        if (house->isBuyed() && report_.houses.insert(house->_name).second) Note("house " + house->_name);
    }
    for (Vehicle* vehicle : All<Vehicle>()) {
        if (vehicle->isBuyed() && report_.vehicles.insert(vehicle->_name).second) Note("vehicle " + vehicle->_name);
    }
    for (Room* room : All<Room>()) {
        // Rooms without a price are no purchase and are left out. NewThing alone ends the quiet
        // stretch without adding a milestone.
        if (room->_price > 0 && room->isSold() && report_.rooms.insert(room->ContentName()).second) NewThing();
    }
    for (HobbyItem* item : All<HobbyItem>()) {
        if (item->isBought && news_.insert("item " + item->_name).second) NewThing();
    }
    int visited = 0;
    for (Vacation* trip : All<Vacation>()) {
        if (!trip->isVisited()) continue;
        ++visited;
        if (report_.places.insert(trip->_name).second) NewThing();
    }
    // Counted afresh at each call, so the mark rests on the trips the game holds as visited now.
    if (visited >= 20) Note("20 postcards");
    if (const CompanyManager* company = Find<CompanyManager>(); company && company->_companyName != CompanyManager::kUnfoundedName) {
        Note("company founded");
    }
    for (const StoreEntry& entry : phone_.Runner().Records().Entries()) {
        // "achievement.<service id>", the id ending in the game's own name for it.
        if (!entry.key.starts_with("achievement.")) continue;
        const std::size_t own = entry.key.rfind("lifelong_");
        // Drops all up to the last "lifelong_", or just the 12 characters of "achievement." when
        // it is absent: a key ending in "lifelong_rich" is noted as "achievement rich".
        Note("achievement " + entry.key.substr(own == std::string::npos ? 12 : own + 9));
    }
    const std::string married = GetScreen().Platform().store->GetString("married", "Single");
    // Both "Single" and an empty value stand for unmarried, here and in the family methods.
    if (married != "Single" && !married.empty()) Note("marriage");
    if (const ChildrenController* children = Find<ChildrenController>(); children && children->childCount > 0) Note("first child");
    // Anything the player holds that changed: a stall is a long run of presses that changed none.
    char state[200];
    // Money is compared to two decimals, and a change in any one of the seven values ends the run
    // of still presses.
    std::snprintf(state, sizeof state, "%.2f %d %d %d %d %d %d", game.money, game.xp, game.level, game.hunger->_value,
                  game.happiness->_value, game.energy->_value, game.gem);
    if (lastState_ == state) {
        // Tested for equality, so a long stall is reported once, at press 400, and again only
        // after something has changed in between.
        if (++still_ == kStallPresses) {
            Fault("a stall: " + std::to_string(kStallPresses) + " presses changed nothing the player holds" +
                  (lastWarning_.empty() ? "" : "; the game's last warning: \"" + lastWarning_ + "\""));
        }
    } else {
        still_ = 0, lastState_ = state;
    }
}

// Writes the open day and starts the next. Money, level and bars are those at the moment of
// closing, which can be some way into the new day. With 1200 presses at its start and 1290 now,
// the day gets 90.
void Player::CloseDay() {
    GameManager& game = Game();
    report_.curve.push_back({day_, game.money, game.level, game.hunger->_maxValue, game.happiness->_maxValue,
                             game.energy->_maxValue, phone_.Presses() - pressesAtDayStart_, dayHappy_, dayNew_});
    pressesAtDayStart_ = phone_.Presses();
    dayHappy_ = dayNew_ = 0;
    day_ = phone_.Day();
}

// ---- [NEEDS] ----

void Player::FillStartPanel() {
    ProfileController* profile = Find<ProfileController>();
    // Does nothing unless the panel is showing, so Step can call it each time, after a new life
    // included.
    if (!profile || !profile->startPanel || !profile->startPanel->ActiveInHierarchy()) return;
    Type(profile->nameInput, report_.style == "family" ? "Ada" : report_.style == "gambler" ? "Max" : "Kai");
    if (profile->countriesDropdown) {
        // The choice is made through the host, not by a tap, so it takes no time and no press of
        // the phone; the report still counts it.
        phone_.Host().Select(*profile->countriesDropdown, 1);
        ++report_.pressesBy["typing"];
    }
    Press(ButtonCalling(*profile->startPanel, "StartGame"));
}

// A bonus item falling: a tap on it, then its panel's video when one is ready.
bool Player::CollectBonus() {
    // True means the step was used, even if no video could be watched. The tap on the item may
    // open either of two panels, one paying money and one offering a boost, and both are handled
    // below.
    BonusController* bonus = Find<BonusController>();
    if (!bonus || !bonus->canvas) return false;
    SceneObject* item = bonus->canvas->FindDescendant("BonusItem");
    if (!item || !item->ActiveInHierarchy()) return false;
    // The source is named because the item's own action would not lead SourceOf to "bonus".
    Press(item, "bonus");
    RewardedVideos* videos = GetScreen().Platform().rewardedVideos;
    SceneObject* boostPanel = GetScreen().Root().FindDescendant("Boost");
    if (Usable(bonus->bonusAdButton) && bonus->bonusAdButton->ActiveInHierarchy()) {
        if (videos && videos->IsReady("BonusAd")) {
            // Both values are read before the press: the offer can change during the break, and
            // the money must cover the press and the video together.
            const float offered = bonus->bonusMoney;
            const double before = Game().money;
            if (Press(bonus->bonusAdButton, "bonus").taken && videos) {
                Watch("bonus");
                // A new item falling during the break replaces the amount, before or after it is paid.
                const double paid = Game().money - before;
                // A fault needs the payment to differ from the amount on show now and from the
                // first offer.
                if (paid != bonus->bonusMoney) Expect("a bonus", paid, offered);
            }
            return true;
        }
    } else if (boostPanel && boostPanel->ActiveInHierarchy()) {
        GameManager& game = Game();
        // With xpBooster at 1 the experience boost is taken. Otherwise hunger decides: at 40 of
        // 100 it is below half, so MaxHungerAd is chosen, and at 60 it is MaxHappinessAd.
        const char* boost = game.xpBooster == 1                                         ? "XPBooster"
                            : game.hunger->_value < game.hunger->_maxValue / 2          ? "MaxHungerAd"
                                                                                        : "MaxHappinessAd";
        SceneObject* button = boostPanel->FindDescendant(boost);
        if (button && videos && videos->IsReady(boost) && Press(button, "other").taken) {
            Watch("other");
            return true;
        }
    }
    // Nothing to watch now: the panel is closed again.
    for (SceneObject* panel : {GetScreen().Root().FindDescendant("Bonus"), boostPanel}) {
        if (panel && panel->ActiveInHierarchy()) Press(ButtonCalling(*panel, "Hide"), "other");
    }
    return true;
}

// Once a sitting, as a player who sees the button would: the panel is opened (the game asks the
// time service then), the slot it offers once the date has come is taken, and the panel closed.
bool Player::CollectDaily() {
    // Spread over several steps: the first opens the panel, each later one takes a slot, and the
    // last closes it. Break clears dailyLooked_ for the next sitting.
    SceneObject* panel = GetScreen().Root().FindDescendant("DailyRewardsPanel");
    if (!dailyLooked_) {
        // Set before the button is looked for, so a missing or disabled one is not tried again
        // until the next sitting.
        dailyLooked_ = true;
        SceneObject* open = GetScreen().Root().FindDescendant("DailyRewardsButton");
        if (!open || !open->ActiveInHierarchy() || !Usable(open)) return false;
        Press(open, "daily rewards");
        return true;
    }
    if (!panel || !panel->ActiveInHierarchy()) return false;
    for (lifelong::Reward* slot : All<lifelong::Reward>()) {
        SceneObject* take = ButtonCalling(slot->Object(), "Reward");
        if (Usable(take) && take->ActiveInHierarchy()) {
            const double before = Game().money;
            const Outcome outcome = Press(take, "daily rewards");
            // A slot that left the money as it was is not checked against its value.
            if (outcome.taken && outcome.delta != 0) Expect("a daily reward", Game().money - before, slot->rewardValue);
            return true;
        }
    }
    // Nothing (more) to take: the panel is closed.
    Press(GetScreen().Root().FindDescendant("DailyRewardsClose"), "other");
    return true;
}

// The season's codes, once, on the first day: typed into the field and applied once the first
// minute's look around is over (the field is in Settings).
bool Player::ApplyPromoCodes() {
    if (codesTried_ || phone_.PlaySeconds() < 60) return false;
    // Set before the lookups, so there is one attempt even when the field or the button is
    // missing.
    codesTried_ = true;
    SceneObject* apply = ButtonCalling(GetScreen().Root(), "ApplyPromoCode");
    SceneObject* field = GetScreen().Root().FindDescendant("CodeInput");
    if (!apply || !field) return false;
    for (const char* code : kPromoCodes) {
        Type(field, code);
        Press(apply, "other");
    }
    return true;
}

// The bars a shift of `need` takes, kept up; true when a press went to them.
bool Player::KeepUp(int need) {
    GameManager& game = Game();
    // Hunger comes first, then energy, then happiness, one bar per call. The comma makes the
    // result true whether or not the act helped, which ends the step.
    if (game.hunger->_value < need) return Eat(), true;
    if (game.energy->_value < need) return Sleep(), true;
    if (game.happiness->_value < need) return RaiseHappiness(), true;
    return false;
}

void Player::Eat() {
    std::vector<Food*> foods = All<Food>();
    // Food that gives no hunger would make the gain 0 and break the divisions below.
    std::erase_if(foods, [](const Food* food) { return food->_foodHungerValue == 0; });
    const GameManager& game = Game();
    // At least 1 when called from Career: the job's need is no more than the bar's maximum and the
    // hunger is below that need. A full bar would give a gain of 0.
    const int room = game.hunger->_maxValue - game.hunger->_value;
    // The most hunger per money that still fits the bar; free food last, it costs happiness.
    auto value = [&](const Food* food) {
        const int gain = std::min<int>(food->_foodHungerValue, room);
        // With room for 20, a meal of 30 at price 10 scores 2 and one of 15 at price 5 scores 3,
        // so the smaller wins. Free food scores below zero, a gain of 20 at -0.05 and one of 5 at
        // -0.2, so it follows all paid food, the largest first.
        return food->_foodPrice == 0 ? -1.0 / gain : double(gain) / food->_foodPrice;
    };
    std::stable_sort(foods.begin(), foods.end(), [&](const Food* a, const Food* b) { return value(a) > value(b); });
    for (Food* food : foods) {
        if (food->_foodPrice > Game().money) continue;
        const std::int16_t before = Game().hunger->_value;
        const Outcome outcome = Press(ButtonCalling(food->Object(), "Eat"), "food");
        // Hunger moving is the proof of a meal. If it did not move, the next food on the list is
        // tried.
        if (Game().hunger->_value != before) return Expect("a meal", outcome.delta, -double(food->_foodPrice));
    }
}

void Player::Sleep() { Press(ButtonCalling(GetScreen().Root(), "Sleep")); }

// Goes down a list until one thing works: a new place, a hobby already equipped, a hobby item, a
// place seen before, and last the free hobby.
void Player::RaiseHappiness() {
    if (TakeTrip(/*newPlace=*/true)) return;
    if (Practise()) return;
    for (HobbyItem* item : All<HobbyItem>()) {
        // An item may take a third of the money at most: a price of 300 needs 900 in hand.
        if (!item->isBought && item->_price * 3 <= Game().money) {
            Press(item->Object().FindDescendant("HobbyItemButton"), "hobby items");
            if (item->isBought) return;
        }
    }
    if (TakeTrip(/*newPlace=*/false)) return;
    Press(ButtonCalling(GetScreen().Root(), "FreeHobby"));
}

// A trip the player can afford with money to spare: to a new place, or to one seen before.
bool Player::TakeTrip(bool newPlace) {
    Vacation* best = nullptr;
    for (Vacation* trip : All<Vacation>()) {
        // The first test drops visited trips when a new place is wanted and unvisited ones when it
        // is not. The trip's language must also be learned far enough.
        if (trip->isVisited() == newPlace || !trip->_wantedLanguage || trip->_wantedLanguage->_value < kTripLanguage) continue;
        if (ShownLock(*trip)) continue;
        // A price of 400 needs 800 in hand for a new place but 2000 for a second visit.
        if (Game().money < (newPlace ? 2.0 : 5.0) * trip->_price) continue;
        if (!best || trip->_price < best->_price) best = trip;
    }
    if (!best) return false;
    const Outcome outcome = Press(best->Object().FindDescendant("VacationButton"), "trips");
    // No money moved, so the trip did not happen, and the caller goes on to its next idea.
    if (outcome.delta == 0) return false;
    Expect("a trip", outcome.delta, -double(best->_price));
    // Together with the count in Practise, this is the number CarefulMonth holds against its three
    // a day.
    ++dayHappy_;
    return true;
}

bool Player::Practise() {
    Hobby* best = nullptr;
    for (Hobby* hobby : All<Hobby>()) {
        // Only hobbies whose item is owned qualify, and the one giving the most happiness wins.
        if (hobby->hobbyItem && hobby->hobbyItem->isBought && (!best || hobby->_happiness > best->_happiness)) best = hobby;
    }
    if (!best) return false;
    // Sleeping answers true because the step is spent, yet it does not count as a happy choice.
    if (Game().energy->_value < kHobbyEnergy) return Sleep(), true;
    const std::int16_t before = Game().happiness->_value;
    Press(best->Object().FindDescendant("HobbyButton"));
    // An unchanged bar means the practice brought nothing, so RaiseHappiness tries something else.
    if (Game().happiness->_value == before) return false;
    ++dayHappy_;
    return true;
}

bool Player::BuySkill(Skill& skill) {
    if (Game().money < skill._skillUpgradePrice) return false;
    const std::int16_t before = skill._skillValue;
    const Outcome outcome = Press(ButtonCalling(skill.Object(), "UpgradeSkill"), "skills");
    // The skill's own value shows whether the lesson happened; the money is checked after that.
    if (skill._skillValue == before) return false;
    if (outcome.delta >= 0) Fault("a skill lesson cost nothing");
    return true;
}

// One purchase of spare money, the cheapest first, when the player keeps something over.
bool Player::BuySpare() {
    struct Offer {
        double price;
        SceneObject* button;
        const char* what;
    };
    std::optional<Offer> cheapest;
    // A row under a level lock is seen and left for later.
    auto consider = [&](double price, SceneObject* button, const char* what) {
        // Strictly cheaper, so among equal prices the one considered first stays. Rows without a
        // button are passed over.
        if (button && (!cheapest || price < cheapest->price)) cheapest = Offer{price, button, what};
    };
    for (House* house : All<House>()) {
        if (!house->isBuyed() && !ShownLock(*house)) consider(house->_price, house->Object().FindDescendant("AssetBuyButtonCash"), "houses");
    }
    for (Vehicle* vehicle : All<Vehicle>()) {
        if (!vehicle->isBuyed() && !ShownLock(*vehicle)) consider(vehicle->_price, vehicle->Object().FindDescendant("AssetBuyButtonCash"), "vehicles");
    }
    for (Room* room : All<Room>()) {
        if (room->_price > 0 && !room->isSold()) consider(room->_price, room->Object().FindDescendant("BuyRoomButton"), "rooms");
    }
    for (HobbyItem* item : All<HobbyItem>()) {
        if (!item->isBought) consider(item->_price, item->Object().FindDescendant("HobbyItemButton"), "hobby items");
    }
    for (Vacation* trip : All<Vacation>()) {
        LearnLanguage* language = trip->_wantedLanguage;
        // A place still waiting for its language is offered as a lesson in that language, ranked
        // by the price of the trip.
        if (trip->isVisited() || !language || language->_value >= kTripLanguage || ShownLock(*trip)) continue;
        consider(trip->_price, ButtonCalling(language->Object(), "LearnLanguage"), "languages");
    }
    // A careful player keeps a quarter of the price again for the days after.
    if (!cheapest || Game().money < 1.25 * cheapest->price) return false;
    const Outcome outcome = Press(cheapest->button, cheapest->what);
    // A lesson was ranked by the trip's price, not its own, so its cost can't be checked against
    // the offer.
    if (outcome.delta != 0 && std::string(cheapest->what) != "languages") Expect("a purchase", outcome.delta, -cheapest->price);
    return outcome.delta != 0;
}

void Player::Work(Job& job) {
    const Outcome outcome = Press(ButtonCalling(job.Object(), "Work"));
    // Counted before the test for a refusal, so a refused shift lowers the pay per press that
    // MonthFaults works out.
    ++report_.workPresses;
    if (!outcome.taken) return;
    Expect(("a shift of " + job._jobName).c_str(), outcome.delta, job._salary);
    // CarefulMonth finds the top job's day by this very text, "first shift " and the job's name.
    if (report_.jobsWorked.insert(job._jobName).second) Note("first shift " + job._jobName);
}

// Skills for the next job, the bars for the best open one, spare purchases, then a shift.
bool Player::Career(bool mayWork) {
    std::vector<Job*> ladder = All<Job>();
    // Cheapest job first; the loop below relies on this order for all three of its choices.
    std::stable_sort(ladder.begin(), ladder.end(), [](const Job* a, const Job* b) { return a->_salary < b->_salary; });
    const GameManager& game = Game();
    // A shift is held against all three bars, so the smallest maximum is the limit: with 100, 80
    // and 120, a job that needs 90 could never be kept up and is skipped.
    const int most = std::min({game.hunger->_maxValue, game.happiness->_maxValue, game.energy->_maxValue});
    Skill* next = nullptr;
    Job* workable = nullptr;
    Job* untried = nullptr;
    for (Job* job : ladder) {
        if (job->_hungerValue > most) continue;
        Skill* missing = MissingSkill(*job);
        // The skill to learn comes from the lowest-paid unlocked job that still lacks one.
        if (!next && !ShownLock(*job)) next = missing;
        if (missing || ShownLock(*job)) continue;
        // Overwritten on the way up, so it ends as the best-paid job that is open and fully
        // skilled.
        workable = job;
        if (!untried && !report_.jobsWorked.contains(job->_jobName)) untried = job;
    }
    // A job never worked goes before better pay, the lowest-paid first. With jobs at 50, 80 and
    // 120 and shifts done at 50 and 120, the next shift is the one at 80.
    if (untried) workable = untried;
    if (next && BuySkill(*next)) return true;
    // With no job to work the need is 0 and the bars are left alone.
    if (KeepUp(workable ? workable->_hungerValue : 0)) return true;
    if (BuySpare()) return true;
    if (!mayWork || !workable) return false;
    Work(*workable);
    return true;
}

// ---- [STYLES] ----

// Founded once the price leaves as much again; then batches bought, delivered by video (or two
// gems) and the store sold when full.
bool Player::RunCompany() {
    CompanyManager* company = Find<CompanyManager>();
    if (!company) return false;
    GameManager& game = Game();
    if (company->_companyName == CompanyManager::kUnfoundedName) {
        SceneObject* found = company->_companyLockPanel ? ButtonCalling(*company->_companyLockPanel, "UnlockCompanyCash") : nullptr;
        // The button's first argument is the price: at 10000 the player waits for 15000.
        if (!found || game.money < 1.5 * double(FirstArg(*found))) return false;
        Type(company->_companyNameInput, "Kai Works");
        Press(found);
        return true;
    }
    // Delivery is settled before any sale or purchase. If neither a video nor two gems are at
    // hand, false sends the player to work in the meantime.
    if (company->AwaitingDelivery()) {
        RewardedVideos* videos = GetScreen().Platform().rewardedVideos;
        if (videos && videos->IsReady("DeliveryAd") && Press(company->_deliverAdButton, "company").taken) {
            Watch("company");
            return true;
        }
        if (game.gem >= 2) return Press(company->_deliverGemButton, "company"), true;
        return false;
    }
    // The first test keeps a store with no capacity and no goods from passing as full.
    if (company->_stock > 0 && company->_stock >= company->_maxStock) {
        // Read before the press, as the pay shown may differ once the goods are sold.
        const double pays = company->_sellPrice;
        const Outcome outcome = Press(company->_sellProductButton, "company");
        Expect("a sale", outcome.delta, pays);
        // 0 stands for no sale yet, so the first one is kept; CarefulMonth sets it against the
        // first batch.
        if (report_.companyFirstSale == 0) report_.companyFirstSale = pays, Note("company first sale");
        return true;
    }
    // Buys only while the batch takes at most half of the money.
    if (Usable(company->_buyProductButton) && game.money >= 2.0 * company->_buyPrice) {
        const double price = company->_buyPrice;
        const Outcome outcome = Press(company->_buyProductButton, "company");
        Expect("a batch", outcome.delta, -price);
        if (report_.companyBatch == 0) report_.companyBatch = price;
        return true;
    }
    return false;
}

bool Player::Gamble() {
    const int pick = std::uniform_int_distribution<int>(0, 2)(Dice());
    // Raised once for each round of gambling, however many taps it takes and whatever game it ends
    // in.
    ++report_.marketsDicePresses;
    // 0 picks a post, 1 the dice and 2 a trade. A pick that can't be played falls through to a
    // trade, and then to a post.
    if (pick == 0 && Post()) return true;
    if (pick == 1 && RollDice()) return true;
    return Trade() || Post();
}

bool Player::Post() {
    SocialMedia* social = Find<SocialMedia>();
    if (!social || !Usable(social->uploadPostButton)) return false;
    Press(social->uploadPostButton, "social");
    return true;
}

// A stake of a twentieth of the money, typed, and the dice rolled.
bool Player::RollDice() {
    DiceController* dice = Find<DiceController>();
    if (!dice || Game().money < 200) return false;
    // With 5000 in hand the stake is 250. The floor of 200 above keeps it at 10 or more.
    const long stake = std::max(1L, static_cast<long>(Game().money / 20));
    Type(dice->betValueText, std::to_string(stake));
    const Outcome outcome = Press(ButtonCalling(GetScreen().Root(), "PlayBet"), "dice");
    // Two results are right: the stake lost, or three times the stake gained. For 250 that is -250
    // or +750; anything else is reported against the loss.
    if (outcome.delta != -double(stake) && outcome.delta != 3.0 * double(stake)) Expect("a bet", outcome.delta, -double(stake));
    return true;
}

// A gambler's trade: a share picked on a whim, a tenth of the money in it, sold again after a
// while or once it is up by a tenth.
bool Player::Trade() {
    std::vector<CompanyStock*> entries = All<CompanyStock>();
    if (entries.empty()) return false;
    for (CompanyStock* entry : entries) {
        // Shares already held are dealt with before any purchase, and both ways out return, so one
        // holding is open at a time.
        if (entry->_stock <= 0) continue;
        // Bought for 1000, 50 shares at 23 are worth 1150, which is over 1100, and are sold at
        // once whatever the holding time.
        const bool up = double(entry->_value) * entry->_stock >= tradePaid_ * 1.1;
        // Still waiting: false lets Gamble post something instead.
        if (phone_.Presses() - tradeHeldSince_ < tradeHold_ && !up) return false;
        Type(entry->Object().FindDescendant(std::string(entry->Rules().childNames[3])), std::to_string(entry->_stock));
        const std::int32_t held = entry->_stock;
        double price = 0;
        // The price can move in the seconds before the finger lands, so the callback reads it at
        // the press itself and not before.
        const Outcome outcome = Press(ButtonCalling(entry->Object(), entry->Rules().sellAction), "markets",
                                      [&] { price = entry->_value; });
        // Uses the shares that really left, so a partial sale is still checked correctly.
        Expect("a sale of shares", outcome.delta, price * (held - entry->_stock));
        return true;
    }
    CompanyStock* pick = entries[std::uniform_int_distribution<std::size_t>(0, entries.size() - 1)(Dice())];
    // With 50000 in hand and a share at 20, a tenth of the money buys 250. The cap bounds cheap
    // shares before the cast to int.
    const int amount = static_cast<int>(std::min<double>(Game().money / 10 / pick->_value, 30000));
    if (amount < 1) return false;
    Type(pick->Object().FindDescendant(std::string(pick->Rules().childNames[3])), std::to_string(amount));
    const std::int32_t held = pick->_stock;
    double price = 0;
    const Outcome outcome = Press(ButtonCalling(pick->Object(), pick->Rules().buyAction), "markets",
                                  [&] { price = pick->_value; });
    // Built from the shares received, not those asked for, and kept below as the base for the rise
    // of a tenth.
    const double cost = price * (pick->_stock - held);
    Expect("a purchase of shares", outcome.delta, -cost);
    tradeHeldSince_ = phone_.Presses();
    tradeHold_ = std::uniform_int_distribution<int>(20, 200)(Dice());
    tradePaid_ = cost;
    return true;
}

// The first that can act uses the step. The new life stands first because it is open only in the
// last days.
bool Player::Family() {
    if (StartNewLife()) return true;
    if (Court()) return true;
    if (RaiseChild()) return true;
    return KeepPet();
}

// The person closest to love is shown and courted with time together and gifts; at 90 the
// player falls in love, then marries when the price leaves as much again.
bool Player::Court() {
    PeopleController* people = Find<PeopleController>();
    if (!people) return false;
    const std::string married = GetScreen().Platform().store->GetString("married", "Single");
    // Love and marriage are both done, so the way is free for children and pets.
    if (people->isLove && married != "Single" && !married.empty()) return false;
    // The partner once in love; before, the person closest to it.
    const std::string partner = GetScreen().Platform().store->GetString("love", "Single");
    Person* best = nullptr;
    for (Person* person : All<Person>()) {
        // Names with this ending are never courted.
        if (person->_personName.ends_with("Jr")) continue;
        if (people->isLove && person->_personName == partner) best = person;
        if (!people->isLove && (!best || person->Relation() > best->Relation())) best = person;
    }
    if (!best) return false;
    // The person has to be the selected one before anything else, so choosing takes a step of its
    // own.
    if (people->selectedPerson != best) return Press(ButtonCalling(best->Object(), "ShowPerson"), "family"), true;
    if (people->isLove) {
        std::vector<SceneObject*> marry;
        ButtonsCalling(GetScreen().Root(), "MarriageWithCash", marry);
        for (SceneObject* button : marry) {
            // Takes the first wedding that leaves as much again: 5000 needs 10000. Until then the
            // partner is kissed.
            if (Game().money >= 2.0 * double(FirstArg(*button))) return Press(button, "family"), true;
        }
        return Press(ButtonCalling(GetScreen().Root(), "Kiss"), "family"), true;
    }
    if (best->Relation() >= 90) return Press(people->loveButton, "family"), true;
    std::vector<SceneObject*> offers;
    ButtonsCalling(people->Object(), "GiveGift", offers);
    ButtonsCalling(people->Object(), "ActivityWithFriend", offers);
    SceneObject* pick = nullptr;
    for (SceneObject* button : offers) {
        const double price = double(FirstArg(*button));
        // Picks the dearest offer costing at most a tenth of the money: with 1000 in hand and
        // offers at 50, 100 and 200, it takes 100.
        if (Game().money >= 10 * price && (!pick || price > double(FirstArg(*pick)))) pick = button;
    }
    if (!pick) return false;
    Press(pick, "family");
    return true;
}

bool Player::RaiseChild() {
    ChildrenController* children = Find<ChildrenController>();
    const std::string married = GetScreen().Platform().store->GetString("married", "Single");
    if (!children || married == "Single" || married.empty() || children->childCount >= 2) return false;
    // An open name panel is answered before another child is asked for; the panel that HaveBaby
    // brings up is met on a later step.
    if (children->childNamePanel && children->childNamePanel->ActiveInHierarchy()) {
        Type(children->childNameInput, children->childCount == 0 ? "Robin" : "Sam");
        Press(ButtonCalling(*children->childNamePanel, "BabySave"), "family");
        return true;
    }
    // The second child waits for day 10, and two are the most.
    if (children->childCount > 0 && phone_.Day() < 10) return false;
    Press(ButtonCalling(GetScreen().Root(), "HaveBaby"), "family");
    return true;
}

// A pet adopted by video, then fed, bathed and played with when its health runs low.
bool Player::KeepPet() {
    PetsController* pets = Find<PetsController>();
    if (!pets) return false;
    std::vector<Pet*> all = All<Pet>();
    Pet* mine = nullptr;
    for (Pet* pet : all) {
        if (pet->isAdopt) mine = pet;
    }
    RewardedVideos* videos = GetScreen().Platform().rewardedVideos;
    if (!mine) {
        if (all.empty() || !videos || !videos->IsReady("PetAdoptAd")) return false;
        // The pet must be shown before its adopt button is pressed, so this takes a step first.
        if (pets->selectedPet != all.front()) return Press(ButtonCalling(all.front()->Object(), "ShowPet"), "family"), true;
        if (pets->adoptButton && pets->adoptButton->ActiveInHierarchy() && Press(pets->adoptButton, "family").taken) {
            Watch("family");
        }
        return true;
    }
    // Care starts at a quarter of full health, 25 of 100, and only with 500 in hand; otherwise the
    // step goes to something else.
    if (mine->Health() > mine->MaxHealth() * 0.25 || Game().money < 500) return false;
    if (pets->selectedPet != mine) return Press(ButtonCalling(mine->Object(), "ShowPet"), "family"), true;
    static constexpr const char* kCare[] = {"FeedYourPet", "PlayWithPet", "BathPet"};
    Press(ButtonCalling(GetScreen().Root(), kCare[std::uniform_int_distribution<int>(0, 2)(Dice())]), "family");
    return true;
}

// Late in the month, a new life as the first child: the milestone, and a fresh career.
bool Player::StartNewLife() {
    ChildrenController* children = Find<ChildrenController>();
    // In a month of 30 days this opens on day 27, and only for a player with a child.
    if (newLifeDone_ || !children || children->childCount == 0 || phone_.Day() < options_.days - 3) return false;
    if (!children->startAsChild || !Usable(children->startAsChild)) return false;
    const int generation = phone_.ScreenGeneration();
    // The list of children is filled before the start button is pressed.
    Press(ButtonCalling(GetScreen().Root(), "FillChildrenList"), "family");
    Press(children->startAsChild, "family");
    // A rebuilt screen is the sign that the new life began. `children` belongs to the old screen
    // by then and must not be touched. Without a rebuild the flag stays down and a later step
    // tries again.
    if (phone_.ScreenGeneration() != generation) {
        newLifeDone_ = true;
        Note("a new life");
        phone_.LeaveOpen(3);
        FillStartPanel();
    }
    return true;
}

// ---- [DAY] ----

void Player::Step() {
    FillStartPanel();
    ClosePopUps();
    if (CollectBonus()) return;
    if (CollectDaily()) return;
    if (ApplyPromoCodes()) return;
    switch (options_.style) {
    case Style::Careful:
        if (RunCompany()) return;
        break;
    case Style::Gambler:
        // The draw comes first, so about a third of the steps try a game and the others go on to
        // the career. The family style works the same way.
        if (Chance(0.35) && Gamble()) return;
        break;
    case Style::Family:
        if (Chance(0.35) && Family()) return;
        break;
    }
    if (Career(true)) return;
    RaiseHappiness();  // nothing else to do: a practice, a trip or the free hobby
}

// Measured in play time, which includes videos, and tested between steps, so the last step may run
// past the end.
void Player::PlayStretch(double seconds) {
    const double end = phone_.PlaySeconds() + seconds;
    while (phone_.PlaySeconds() < end) {
        Step();
        // Midnight can fall within a stretch, so the day is checked after each step.
        if (phone_.Day() != day_) CloseDay();
    }
}

// One to eight hours away, and the night; a third of the breaks with the game left open.
void Player::Break() {
    double away = std::uniform_real_distribution<double>(3600, 8 * 3600)(Dice());
    const double hour = phone_.HourOfDay();
    // Sleep lasts until half past seven at least. At 23:00 that is (31 - 23) hours and 1800 s
    // more, 8.5 hours; at 02:00 it is 5.5 hours.
    if (hour >= 22 || hour < 7) away = std::max(away, ((hour >= 22 ? 31 : 7) - hour) * 3600 + 1800);
    // A break longer than eight hours closes the game, so a night begun at 22:00 or 23:00 is never
    // left open.
    if (Chance(1.0 / 3) && away <= 8 * 3600) phone_.LeaveOpen(away);
    else phone_.CloseFor(away);
    dailyLooked_ = false;
    while (phone_.Day() != day_) CloseDay();
}

LifeReport Player::Live() {
    FillStartPanel();
    // Notes what the player holds from the start, before the first stretch.
    LookForNews();
    while (phone_.Day() < options_.days) {
        PlayStretch(std::uniform_real_distribution<double>(8 * 60, 12 * 60)(Dice()));
        // The month can run out in mid-stretch, and no break follows then.
        if (phone_.Day() >= options_.days) break;
        Break();
    }
    // The day still open is written here unless the curve already ends with it.
    if (dayPresses_ >= 0 && (report_.curve.empty() || report_.curve.back().day != day_)) CloseDay();
    NewThing();  // the stretch from the last new thing to the end counts too
    report_.presses = phone_.Presses();
    report_.playSeconds = phone_.PlaySeconds();
    report_.money = Game().money;
    return report_;
}

}  // namespace

// StyleOf and FillStartPanel compare against these texts, so a change here has to be made there
// too.
std::string StyleName(Style style) {
    switch (style) {
    case Style::Careful: return "careful";
    case Style::Gambler: return "gambler";
    case Style::Family: return "family";
    }
    return "?";
}

LifeReport PlayLife(const std::string& contentDir, const LifeOptions& options) {
    Phone phone(contentDir, options.seed);
    // A phone that did not start gives a report with this one fault and no play, which PlayFaults
    // then passes on.
    if (!phone.Start()) {
        LifeReport report;
        report.style = StyleName(options.style);
        report.faults.push_back("day 0: " + phone.Problem());
        return report;
    }
    return Player(phone, options).Live();
}

}  // namespace lifelong::balance
