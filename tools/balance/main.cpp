// lifelong-balance: plays the real game (same core and content) as a careful player for a number
// of actions, and prints how level and money grow. Fails when a job can never be reached, or
// when money stops being a sensible number.
//
// A job is reached once it is unlocked and the player has its skills. The player works the
// best paid job open to them, eats when too hungry to work, sleeps when
// too tired, and buys the skill levels the next job asks for. Happiness has no way back up in
// the game yet, so each time it runs short the player takes a day off, which refills it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "career/Job.h"
#include "career/Skill.h"
#include "core/GameManager.h"
#include "headless/HeadlessRunner.h"
#include "player/Bar.h"
#include "player/Food.h"
#include "player/Lock.h"

namespace {

using namespace lifelong;

bool Locked(const Job& job) {
    for (const auto& child : job.Object().Children()) {
        if (child->GetComponent<Lock>() && child->ActiveSelf()) return true;
    }
    return false;
}

bool SkillsMet(const Job& job) {
    for (std::size_t i = 0; i < job._skills.size(); ++i) {
        if (job._skills[i]->_skillValue < job._values[i]) return false;
    }
    return true;
}

// The first skill of `job` below its required level.
Skill* MissingSkill(const Job& job) {
    for (std::size_t i = 0; i < job._skills.size(); ++i) {
        if (job._skills[i]->_skillValue < job._values[i]) return job._skills[i];
    }
    return nullptr;
}

struct Simulation {
    GameManager& game;
    std::vector<Job*> jobs;
    std::vector<Food*> foods;
    std::map<std::string, int> firstOpen;  // when each job was first open to the player
    int rests = 0;

    bool CanAffordFood(const Food& food) const { return game.money >= food._foodPrice; }

    // The best hunger per money among the foods we can pay; free food costs happiness, so last.
    Food* BestFood() {
        Food* best = nullptr;
        double bestValue = -1;
        for (Food* food : foods) {
            if (!CanAffordFood(*food) || food->_foodHungerValue == 0) continue;
            const double value = food->_foodPrice == 0 ? 0.001 : double(food->_foodHungerValue) / food->_foodPrice;
            if (value > bestValue) best = food, bestValue = value;
        }
        return best;
    }

    void Step(int action) {
        Job* target = nullptr;
        Job* workable = nullptr;
        for (Job* job : jobs) {
            if (Locked(*job)) continue;
            if (!target || job->_salary > target->_salary) target = job;
            if (!SkillsMet(*job)) continue;
            firstOpen.emplace(job->_jobName, action);
            if (!workable || job->_salary > workable->_salary) workable = job;
        }
        const int need = workable ? workable->_hungerValue : 0;
        if (game.hunger->_value < need) {
            if (Food* food = BestFood()) return game.Eat(*food);
        }
        if (game.energy->_value < need) return game.Sleep();
        if (game.happiness->_value < need) {
            ++rests;
            return game.happiness->SetBar(game.happiness->_maxValue);
        }
        if (target && target != workable) {
            Skill* missing = MissingSkill(*target);
            // Keep enough for food; skills are an investment, not a way to starve.
            if (missing && game.money >= missing->_skillUpgradePrice + 200.0f) return game.UpgradeSkill(*missing);
        }
        if (workable) game.Work(*workable);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int actions = argc > 1 ? std::atoi(argv[1]) : 10000;
    RunnerOptions options;
    options.contentDir = argc > 2 ? argv[2] : LIFELONG_CONTENT_DIR;
    std::ostringstream sink;
    HeadlessRunner runner(options, sink, sink);
    if (!runner.Start()) {
        std::fprintf(stderr, "balance: the game did not start: %s\n", sink.str().c_str());
        return 2;
    }
    runner.Execute("wait 3");
    Screen& screen = runner.Host().GetScreen();
    GameManager& game = *screen.First<GameManager>();
    Simulation sim{game, screen.All<Job>(), screen.All<Food>(), {}, 0};

    std::printf("%8s %6s %14s\n", "action", "level", "money");
    for (int action = 1; action <= actions; ++action) {
        sim.Step(action);
        if (!std::isfinite(game.money) || game.money < 0) {
            std::printf("balance: money became %g after %d actions\n", game.money, action);
            return 1;
        }
        if (action % 500 == 0) std::printf("%8d %6d %14.0f\n", action, game.level, game.money);
    }
    std::printf("days off for happiness: %d\n", sim.rests);
    int unreached = 0;
    for (Job* job : sim.jobs) {
        auto it = sim.firstOpen.find(job->_jobName);
        if (it == sim.firstOpen.end()) {
            std::printf("never reached: %s\n", job->_jobName.c_str());
            ++unreached;
        } else {
            std::printf("open from action %5d: %s\n", it->second, job->_jobName.c_str());
        }
    }
    if (unreached) {
        std::printf("balance: %d job(s) can never be reached in %d actions\n", unreached, actions);
        return 1;
    }
    std::printf("1 passed, 0 failed\n");
    return 0;
}
