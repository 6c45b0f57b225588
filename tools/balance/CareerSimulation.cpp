// The simulated player: each action it looks at the screen, picks what a sensible player would
// do next and presses that button, after the tabs and panel buttons that bring it on screen.
// Every purchase is tried through the game, so the game's own refusals keep it honest.
#include "balance/CareerSimulation.h"

#include "balance/RoadCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>

#include "career/Hobby.h"
#include "career/HobbyItem.h"
#include "career/House.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Room.h"
#include "career/Skill.h"
#include "career/Vacation.h"
#include "career/Vehicle.h"
#include "career/TravelController.h"
#include "core/GameManager.h"
#include "player/ProfileController.h"
#include "core/Bar.h"
#include "player/Food.h"
#include "core/Lock.h"

namespace lifelong::balance {

namespace {

// What a practice of a hobby costs, and the least language level a trip asks for.
constexpr std::int16_t kHobbyEnergy = 5;
constexpr std::uint8_t kTripLanguage = 10;
// The level and the house whose moments the report names.
constexpr int kMilestoneLevel = 10;
constexpr const char* kDearestHouse = "Castle";

bool CallsAction(const SceneObject& object, std::string_view action, const std::string* firstArg) {
    return object.button && BindingsCall(object.button->click, action, firstArg);
}

// The first button at or below `from` that calls `action` (with `firstArg`, when given).
SceneObject* ButtonCalling(SceneObject& from, std::string_view action, const std::string* firstArg = nullptr) {
    if (CallsAction(from, action, firstArg)) return &from;
    for (const auto& child : from.Children()) {
        if (SceneObject* found = ButtonCalling(*child, action, firstArg)) return found;
    }
    return nullptr;
}

// The level lock shown over a job's row, if any. The player sees it and does not try the row.
const Lock* ShownLock(const Job& job) {
    for (const auto& child : job.Object().Children()) {
        const Lock* lock = child->GetComponent<Lock>();
        if (lock && child->ActiveSelf()) return lock;
    }
    return nullptr;
}

int LockLevel(const Job& job) {
    for (const auto& child : job.Object().Children()) {
        if (const Lock* lock = child->GetComponent<Lock>()) return lock->unlockLevel;
    }
    return 0;
}

// The first skill of `job` below its required level.
Skill* MissingSkill(const Job& job) {
    for (std::size_t i = 0; i < job._skills.size() && i < job._values.size(); ++i) {
        if (job._skills[i] && job._skills[i]->_skillValue < job._values[i]) return job._skills[i];
    }
    return nullptr;
}

// Paid food first, the most hunger per money first; free food costs happiness, so it comes last.
std::vector<Food*> FoodsByPreference(std::vector<Food*> foods) {
    std::erase_if(foods, [](const Food* food) { return food->_foodHungerValue == 0; });
    auto value = [](const Food* food) {
        return food->_foodPrice == 0 ? -1.0 / food->_foodHungerValue : double(food->_foodHungerValue) / food->_foodPrice;
    };
    std::stable_sort(foods.begin(), foods.end(), [&](const Food* a, const Food* b) { return value(a) > value(b); });
    return foods;
}

template <typename T>
std::vector<T*> ByPrice(std::vector<T*> items) {
    std::stable_sort(items.begin(), items.end(), [](const T* a, const T* b) { return a->_price < b->_price; });
    return items;
}

// Something the player may spend spare money on: its price and the press that buys it.
struct Purchase {
    double price = std::numeric_limits<double>::infinity();
    SceneObject* button = nullptr;
    Component* entry = nullptr;  // what it buys: a house, a vehicle, a room, a hobby item, a language
};

class Player {
public:
    Player(GameHost& host, const SimulationOptions& options)
        : host_(host), screen_(host.GetScreen()), game_(*screen_.First<GameManager>()), options_(options), roads_(host) {
        for (Job* job : screen_.All<Job>()) {
            jobs_.push_back(job);
            report_.jobs.push_back({job->_jobName, job->_salary, LockLevel(*job), 0, 0, CannotWork(*job)});
        }
        ladder_ = jobs_;
        std::stable_sort(ladder_.begin(), ladder_.end(), [](const Job* a, const Job* b) { return a->_salary < b->_salary; });
        foods_ = FoodsByPreference(screen_.All<Food>());
        ListPossessionsAndTrips();
        for (const char* name : {"first hobby item", "first hobby", "first trip", "level 10", "Castle affordable",
                                 "Castle bought"}) {
            report_.milestones.push_back({name, 0});
        }
    }

    SimulationReport Play() {
        FillStartPanel();
        float lastMoney = game_.money;
        std::int16_t lastXp = game_.xp;
        int lastLevel = game_.level;
        int still = 0;
        for (int action = 1; action <= options_.actions; ++action) {
            report_.actions = action;
            Act(action);
            if (!std::isfinite(game_.money) || game_.money < 0) {
                report_.moneyBroken = true;
                report_.stopped = "money became " + Number(game_.money);
                break;
            }
            NoteMilestones(action);
            const bool changed = game_.money != lastMoney || game_.xp != lastXp || game_.level != lastLevel;
            still = changed ? 0 : still + 1;
            lastMoney = game_.money, lastXp = game_.xp, lastLevel = game_.level;
            if (still >= options_.stallLimit) {
                report_.stopped = "no change of money or experience in " + std::to_string(still) + " actions";
                if (!lastWarning_.empty()) report_.stopped += "; the game's last warning: \"" + lastWarning_ + "\"";
                break;
            }
            if (options_.curveEvery > 0 && action % options_.curveEvery == 0) {
                report_.curve.push_back({action, game_.level, static_cast<float>(game_.money), game_.hunger->_maxValue,
                                         game_.happiness->_maxValue, game_.energy->_maxValue});
            }
        }
        report_.level = game_.level;
        report_.money = game_.money;
        return report_;
    }

private:
    // The rows for sale and the destinations, in the report in panel order, and what the saved
    // game already owns of them.
    void ListPossessionsAndTrips() {
        houses_ = screen_.All<House>();
        vehicles_ = screen_.All<Vehicle>();
        rooms_ = ByPrice(screen_.All<Room>());
        items_ = ByPrice(screen_.All<HobbyItem>());
        hobbies_ = screen_.All<Hobby>();
        trips_ = screen_.All<Vacation>();
        for (House* house : houses_) {
            report_.items.push_back({"house", house->_name, house->_price, 0});
            if (house->_name == kDearestHouse) dearestHouse_ = house;
            if (house->isBuyed()) owned_.insert(house);
        }
        for (Vehicle* vehicle : vehicles_) {
            report_.items.push_back({"vehicle", vehicle->_name, vehicle->_price, 0});
            if (vehicle->isBuyed()) owned_.insert(vehicle);
        }
        for (Room* room : screen_.All<Room>()) {
            // Room 0 of each kind is chosen from the start and costs nothing: nothing to reach.
            if (room->_price > 0) report_.items.push_back({"room", room->ContentName(), room->_price, 0});
            if (room->isSold() || room->_price == 0) owned_.insert(room);
        }
        for (Vacation* trip : trips_) {
            report_.items.push_back({"trip", trip->_name, trip->_price, 0});
            if (trip->isVisited()) owned_.insert(trip);
        }
    }

    static std::string Number(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    std::int16_t BarsHoldAtMost() const {
        return std::min({game_.hunger->_maxValue, game_.happiness->_maxValue, game_.energy->_maxValue});
    }

    // What the row itself shows a player: a shift taking more than a full bar.
    std::string CannotWork(const Job& job) const {
        if (job._hungerValue <= BarsHoldAtMost()) return "";
        return "a shift takes " + std::to_string(job._hungerValue) + " from each bar, which hold at most " +
               std::to_string(BarsHoldAtMost());
    }

    void Reached(const std::string& milestone, int action) {
        for (Milestone& m : report_.milestones) {
            if (m.name == milestone && m.action == 0) m.action = action;
        }
    }

    void NoteMilestones(int action) {
        if (game_.level >= kMilestoneLevel) Reached("level 10", action);
        if (dearestHouse_ && game_.money >= static_cast<float>(dearestHouse_->_price)) Reached("Castle affordable", action);
    }

    // Notes the first purchase or visit of a listed row.
    void ItemReached(const std::string& kind, const std::string& name, int action) {
        for (ItemReach& item : report_.items) {
            if (item.kind == kind && item.name == name && !item.action) item.action = action;
        }
    }

    // A new player names the character, picks the first country and presses start.
    void FillStartPanel() {
        const ProfileController* profile = screen_.First<ProfileController>();
        if (!profile || !profile->startPanel || !profile->startPanel->ActiveInHierarchy()) return;
        if (profile->nameInput) host_.EndEdit(*profile->nameInput, "Balance");
        if (profile->countriesDropdown) host_.Select(*profile->countriesDropdown, 1);
        Press(ButtonCalling(*profile->startPanel, "StartGame"));
    }

    // One press, as a finger makes it: the tabs and panel buttons that bring the button on
    // screen first, then the button, and a warning or level-up view it brings up is read and
    // closed. False when the screen refuses the press (hidden, not interactable, covered).
    bool Press(SceneObject* button) {
        if (!button) return false;
        roads_.BringOnScreen(*button);
        const auto before = PlayerState();
        const bool taken = host_.Click(*button);
        ClosePopUps();
        if (taken && PlayerState() != before && !button->button->click.empty()) {
            ++report_.actionsDone[button->button->click.front().action];
        }
        return taken;
    }

    // What a press that the game carried out changes: money, experience and the bars.
    std::array<float, 8> PlayerState() const {
        return {static_cast<float>(game_.money), float(game_.xp), float(game_.level), float(game_.hunger->_value),
                float(game_.happiness->_value), float(game_.energy->_value), float(game_.hunger->_maxValue),
                float(game_.happiness->_maxValue)};
    }

    void ClosePopUps() {
        if (game_.errorObject && game_.errorObject->ActiveInHierarchy()) {
            if (game_.errorMessage) lastWarning_ = game_.errorMessage->Text();
            if (SceneObject* close = ButtonCalling(*game_.errorObject, "Hide")) host_.Click(*close);
        }
        const TravelController* travel = screen_.First<TravelController>();
        for (SceneObject* view : {game_.levelUpAnimation, travel ? travel->vacationAnimation : nullptr}) {
            if (!view || !view->ActiveInHierarchy()) continue;
            if (SceneObject* close = ButtonCalling(*view, "Hide")) host_.Click(*close);
        }
    }

    void Act(int action) {
        Skill* next = nullptr;    // the lowest job's missing skill, locked or not
        Job* workable = nullptr;  // the best open job whose skills the player has
        Job* untried = nullptr;   // the first of those that has not paid a shift yet
        for (Job* job : ladder_) {
            if (!CannotWork(*job).empty()) continue;
            Skill* missing = MissingSkill(*job);
            if (!next) next = missing;
            if (missing || ShownLock(*job)) continue;
            workable = job;
            if (!untried && !Reach(*job).firstPaidAction) untried = job;
        }
        // Every job newly open gets one shift, so each is seen to pay; then the best one it is.
        if (untried) workable = untried;
        // Skills come first, bought greedily up the ladder whatever the money: the game says
        // when it is not enough.
        if (next && BuySkill(*next)) return;
        const int need = workable ? workable->_hungerValue : 0;
        if (game_.hunger->_value < need) return Eat();
        if (game_.energy->_value < need) return Sleep();
        if (game_.happiness->_value < need) return RaiseHappiness(action);
        if (BuySpare(action)) return;
        if (workable) Work(*workable, action);
    }

    // Tries the foods from the best down; the first the game serves ends the action.
    void Eat() {
        for (Food* food : foods_) {
            const std::int16_t before = game_.hunger->_value;
            Press(ButtonCalling(food->Object(), "Eat"));
            if (game_.hunger->_value != before) return;
        }
    }

    void Sleep() { Press(ButtonCalling(screen_.Root(), "Sleep")); }

    // A new place when one is ready, else the best hobby owned, else the first hobby item,
    // else a place seen before; the free hobby when nothing else is at hand.
    void RaiseHappiness(int action) {
        if (Vacation* trip = TripToTake(/*newPlace=*/true); trip && TakeTrip(*trip, action)) return;
        if (Hobby* hobby = BestHobbyOwned()) {
            if (game_.energy->_value < kHobbyEnergy) return Sleep();
            if (Practise(*hobby, action)) return;
        }
        if (HobbyItem* item = BestHobbyOwned() ? nullptr : CheapestItemToBuy(); item && BuyHobbyItem(*item, action)) return;
        if (Vacation* trip = TripToTake(/*newPlace=*/false); trip && TakeTrip(*trip, action)) return;
        if (options_.freeHobby) Press(ButtonCalling(screen_.Root(), "FreeHobby"));
    }

    // A trip the player can take and afford with half its money to spare: to a place not
    // seen yet, or to one already seen, the cheapest first.
    Vacation* TripToTake(bool newPlace) {
        Vacation* best = nullptr;
        for (Vacation* trip : trips_) {
            if (Owned(trip) == newPlace || !LanguageReady(*trip)) continue;
            const float spare = newPlace ? 2.f : 1.f;
            if (game_.money < spare * static_cast<float>(trip->_price)) continue;
            if (!best || trip->_price < best->_price) best = trip;
        }
        return best;
    }

    static bool LanguageReady(const Vacation& trip) {
        return trip._wantedLanguage && trip._wantedLanguage->_value >= kTripLanguage;
    }

    bool TakeTrip(Vacation& trip, int action) {
        const float before = game_.money;
        Press(trip.Object().FindDescendant("VacationButton"));
        if (game_.money == before || !trip.isVisited()) return false;
        if (owned_.insert(&trip).second) ItemReached("trip", trip._name, action);
        Reached("first trip", action);
        return true;
    }

    Hobby* BestHobbyOwned() {
        Hobby* best = nullptr;
        for (Hobby* hobby : hobbies_) {
            const bool worth = hobby->_happiness > (best ? best->_happiness : 0);
            if (hobby->hobbyItem && hobby->hobbyItem->isBought && worth) {
                best = hobby;
            }
        }
        return best;
    }

    bool Practise(Hobby& hobby, int action) {
        const std::int16_t before = game_.happiness->_value;
        Press(hobby.Object().FindDescendant("HobbyButton"));
        if (game_.happiness->_value == before) return false;
        Reached("first hobby", action);
        return true;
    }

    HobbyItem* CheapestItemToBuy() const {
        for (HobbyItem* item : items_) {
            if (!item->isBought) return item;
        }
        return nullptr;
    }

    bool BuyHobbyItem(HobbyItem& item, int action) {
        Press(item.Object().FindDescendant("HobbyItemButton"));
        if (!item.isBought) return false;
        Reached("first hobby item", action);
        return true;
    }

    // One purchase of spare money, the cheapest first, when the player keeps as much again:
    // a house, a vehicle, a room, a hobby item, or a lesson of the language a new place asks for.
    bool BuySpare(int action) {
        Purchase cheapest;
        const auto consider = [&](Component* entry, double price, const char* button) {
            if (!Owned(entry) && price < cheapest.price) cheapest = {price, entry->Object().FindDescendant(button), entry};
        };
        for (House* house : houses_) consider(house, house->_price, "AssetBuyButtonCash");
        for (Vehicle* vehicle : vehicles_) consider(vehicle, vehicle->_price, "AssetBuyButtonCash");
        for (Room* room : rooms_) consider(room, room->_price, "BuyRoomButton");
        for (HobbyItem* item : items_) {
            if (!item->isBought) consider(item, item->_price, "HobbyItemButton");
        }
        for (Vacation* trip : trips_) {
            if (Owned(trip) || LanguageReady(*trip) || !trip->_wantedLanguage) continue;
            if (trip->_price < cheapest.price) {
                cheapest = {double(trip->_price), ButtonCalling(trip->_wantedLanguage->Object(), "LearnLanguage"), nullptr};
            }
        }
        if (!cheapest.button || game_.money < 2 * cheapest.price) return false;
        const float before = game_.money;
        Press(cheapest.button);
        if (game_.money == before) return false;
        if (cheapest.entry) NoteBought(*cheapest.entry, action);
        return true;
    }

    bool Owned(const Component* entry) const { return owned_.contains(entry); }

    // What the game now says of the entry just paid for.
    void NoteBought(Component& entry, int action) {
        if (auto* item = dynamic_cast<HobbyItem*>(&entry)) {
            if (item->isBought) Reached("first hobby item", action);
        } else if (auto* room = dynamic_cast<Room*>(&entry)) {
            if (room->isSold() && owned_.insert(room).second) ItemReached("room", room->ContentName(), action);
        } else if (auto* asset = dynamic_cast<Asset*>(&entry); asset && asset->isBuyed()) {
            owned_.insert(asset);
            ItemReached(dynamic_cast<House*>(asset) ? "house" : "vehicle", asset->_name, action);
            if (asset == dearestHouse_) Reached("Castle bought", action);
        }
    }

    bool BuySkill(Skill& skill) {
        const std::int16_t before = skill._skillValue;
        Press(ButtonCalling(skill.Object(), "UpgradeSkill"));
        return skill._skillValue != before;
    }

    JobReach& Reach(const Job& job) {
        const auto at = std::find(jobs_.begin(), jobs_.end(), &job) - jobs_.begin();
        return report_.jobs[static_cast<std::size_t>(at)];
    }

    // A job counts as reached only at a shift that paid its salary.
    void Work(Job& job, int action) {
        const float before = game_.money;
        Press(ButtonCalling(job.Object(), "Work"));
        if (game_.money != before + static_cast<float>(job._salary)) return;
        JobReach& reach = Reach(job);
        if (reach.firstPaidAction == 0) reach.firstPaidAction = action, reach.levelThen = game_.level;
    }

    GameHost& host_;
    Screen& screen_;
    GameManager& game_;
    SimulationOptions options_;
    RoadCache roads_;
    std::vector<Job*> jobs_;    // in panel order, as in the report
    std::vector<Job*> ladder_;  // from the lowest salary up
    std::vector<Food*> foods_;
    std::vector<House*> houses_;
    std::vector<Vehicle*> vehicles_;
    std::vector<Room*> rooms_;       // the cheapest first
    std::vector<HobbyItem*> items_;  // the cheapest first
    std::vector<Hobby*> hobbies_;
    std::vector<Vacation*> trips_;
    House* dearestHouse_ = nullptr;
    std::set<const Component*> owned_;  // houses and vehicles bought, rooms sold, places visited
    std::string lastWarning_;
    SimulationReport report_;
};

}  // namespace

int SimulationReport::JobsPaid() const {
    return static_cast<int>(std::count_if(jobs.begin(), jobs.end(), [](const JobReach& job) { return job.firstPaidAction > 0; }));
}

std::string SimulationReport::BestJobPaid() const {
    const JobReach* best = nullptr;
    for (const JobReach& job : jobs) {
        if (job.firstPaidAction > 0 && (!best || job.salary > best->salary)) best = &job;
    }
    return best ? best->name : "";
}

int SimulationReport::MilestoneAction(const std::string& name) const {
    for (const Milestone& milestone : milestones) {
        if (milestone.name == name) return milestone.action;
    }
    return 0;
}

SimulationReport Simulate(GameHost& host, const SimulationOptions& options) {
    GameManager* game = host.GetScreen().First<GameManager>();
    if (!game || !game->hunger || !game->happiness || !game->energy) {
        SimulationReport report;
        report.stopped = "the screen has no game manager with three need bars";
        return report;
    }
    return Player(host, options).Play();
}

}  // namespace lifelong::balance
