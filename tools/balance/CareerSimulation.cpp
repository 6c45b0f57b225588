// The simulated player: each action it looks at the screen, picks what a sensible player would
// do next and presses that button. Every purchase is tried whatever the money, so the game's own
// refusals are what keep it honest.
#include "balance/CareerSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "career/Job.h"
#include "career/Skill.h"
#include "core/GameManager.h"
#include "player/Bar.h"
#include "player/Food.h"
#include "player/Lock.h"

namespace lifelong::balance {

namespace {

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

class Player {
public:
    Player(GameHost& host, const SimulationOptions& options)
        : host_(host), screen_(host.GetScreen()), game_(*screen_.First<GameManager>()), options_(options) {
        for (Job* job : screen_.All<Job>()) {
            jobs_.push_back(job);
            report_.jobs.push_back({job->_jobName, job->_salary, LockLevel(*job), 0, 0, CannotWork(*job)});
        }
        ladder_ = jobs_;
        std::stable_sort(ladder_.begin(), ladder_.end(), [](const Job* a, const Job* b) { return a->_salary < b->_salary; });
        foods_ = FoodsByPreference(screen_.All<Food>());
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
            const bool changed = game_.money != lastMoney || game_.xp != lastXp || game_.level != lastLevel;
            still = changed ? 0 : still + 1;
            lastMoney = game_.money, lastXp = game_.xp, lastLevel = game_.level;
            if (still >= options_.stallLimit) {
                report_.stopped = "no change of money or experience in " + std::to_string(still) + " actions";
                if (!lastWarning_.empty()) report_.stopped += "; the game's last warning: \"" + lastWarning_ + "\"";
                break;
            }
            if (options_.curveEvery > 0 && action % options_.curveEvery == 0) {
                report_.curve.push_back({action, game_.level, game_.money});
            }
        }
        report_.level = game_.level;
        report_.money = game_.money;
        return report_;
    }

private:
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
        if (!game_.hunger || !game_.happiness || !game_.energy || job._hungerValue <= BarsHoldAtMost()) return "";
        return "a shift takes " + std::to_string(job._hungerValue) + " from each bar, which hold at most " +
               std::to_string(BarsHoldAtMost());
    }

    // A new player names the character, picks the first country and presses start.
    void FillStartPanel() {
        if (!game_.startPanel || !game_.startPanel->ActiveInHierarchy()) return;
        if (game_.nameInput) host_.EndEdit(*game_.nameInput, "Balance");
        if (game_.countriesDropdown) host_.Select(*game_.countriesDropdown, 1);
        Press(ButtonCalling(*game_.startPanel, "StartGame"));
    }

    // One press, as a finger makes it: the button's panel is opened first by its tab, and a
    // warning or level-up view the press brings up is read and closed. False when the screen
    // refuses the press (hidden, not interactable, covered).
    bool Press(SceneObject* button) {
        if (!button) return false;
        OpenPanelOf(*button);
        const bool taken = host_.Click(*button);
        ClosePopUps();
        return taken;
    }

    void OpenPanelOf(const SceneObject& button) {
        const SceneObject* panel = &button;
        while (panel->Parent() && panel->Parent()->Name() != "Panels") panel = panel->Parent();
        if (!panel->Parent() || panel->ActiveSelf()) return;
        const std::string name = panel->Name();
        SceneObject* tabs = screen_.Find("Tabs");
        if (SceneObject* tab = tabs ? ButtonCalling(*tabs, "OpenPanel", &name) : nullptr) host_.Click(*tab);
    }

    void ClosePopUps() {
        if (game_.errorObject && game_.errorObject->ActiveInHierarchy()) {
            if (game_.errorMessage) lastWarning_ = game_.errorMessage->Text();
            if (SceneObject* close = ButtonCalling(*game_.errorObject, "Hide")) host_.Click(*close);
        }
        if (game_.levelUpAnimation && game_.levelUpAnimation->ActiveInHierarchy()) {
            if (SceneObject* ok = ButtonCalling(*game_.levelUpAnimation, "Hide")) host_.Click(*ok);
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
        if (game_.energy->_value < need) {
            Press(ButtonCalling(screen_.Root(), "Sleep"));
            return;
        }
        if (game_.happiness->_value < need && options_.inventRests) {
            ++report_.inventedRests;
            game_.happiness->SetBar(game_.happiness->_maxValue);
            return;
        }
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
    std::vector<Job*> jobs_;   // in panel order, as in the report
    std::vector<Job*> ladder_;  // from the lowest salary up
    std::vector<Food*> foods_;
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
