// lifelong-balance: the balance check. A simulated player plays the real game (same core and
// content) through its buttons only: it works the best-paid job it can, eats, sleeps, buys the
// skill levels the next job asks for, keeps happy with hobbies and trips (learning the languages
// they ask for), and spends what it has to spare on houses, vehicles, rooms and hobby items.
//
// The first run prints the curve of level, money and bar maxima and the action of each
// milestone. It fails when the player stalls, when a job never pays a shift, when money becomes
// NaN or negative, or when level 10 is not reached. A long life then fails when a house, a
// vehicle or a destination is never reached, or when "Castle" never becomes affordable.
//
// Usage: lifelong-balance [actions [long-life actions [content folder]]]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "balance/BalanceChecks.h"
#include "balance/CareerSimulation.h"
#include "headless/HeadlessRunner.h"

namespace {

using namespace lifelong;
using namespace lifelong::balance;

constexpr int kLevelWanted = 10;

// A fresh game on its own in-memory store, loaded; nullptr (with the reason printed) when the
// content does not start.
std::unique_ptr<HeadlessRunner> StartGame(const std::string& contentDir, std::ostringstream& sink) {
    RunnerOptions options;
    options.contentDir = contentDir;
    auto runner = std::make_unique<HeadlessRunner>(options, sink, sink);
    if (!runner->Start()) {
        std::fprintf(stderr, "balance: the game did not start: %s\n", sink.str().c_str());
        return nullptr;
    }
    runner->Execute("wait 3");
    return runner;
}

std::optional<SimulationReport> Run(const std::string& contentDir, const SimulationOptions& options) {
    std::ostringstream sink;
    auto runner = StartGame(contentDir, sink);
    if (!runner) return std::nullopt;
    return Simulate(runner->Host(), options);
}

void PrintCurve(const SimulationReport& report) {
    std::printf("%8s %6s %14s %7s %9s %7s\n", "action", "level", "money", "hunger", "happiness", "energy");
    for (const CurvePoint& p : report.curve) {
        std::printf("%8d %6d %14.0f %7d %9d %7d\n", p.action, p.level, p.money, p.hungerMax, p.happinessMax, p.energyMax);
    }
}

// The milestones, then every job, house, vehicle and destination with the action it was first
// paid, bought or visited at.
void PrintMilestones(const SimulationReport& report) {
    std::printf("milestones (action):\n");
    for (const Milestone& m : report.milestones) {
        std::printf("  %-20s %s\n", m.name.c_str(), m.action ? std::to_string(m.action).c_str() : "never");
    }
    std::printf("presses the game carried out:");
    for (const auto& [action, count] : report.actionsDone) std::printf(" %s %d", action.c_str(), count);
    std::printf("\n");
    for (const JobReach& job : report.jobs) {
        const std::string lock = job.lockLevel ? "lock " + std::to_string(job.lockLevel) : "no lock";
        if (job.firstPaidAction) {
            std::printf("  job %-18s %-8s first paid at action %d, level %d\n", job.name.c_str(), lock.c_str(),
                        job.firstPaidAction, job.levelThen);
        } else {
            std::printf("  job %-18s %-8s NEVER PAID%s%s\n", job.name.c_str(), lock.c_str(),
                        job.cannotWork.empty() ? "" : ": ", job.cannotWork.c_str());
        }
    }
    for (const ItemReach& item : report.items) {
        const char* verb = item.kind == "trip" ? "visited" : "bought";
        std::printf("  %-7s %-22s %9lld  %s %s\n", item.kind.c_str(), item.name.c_str(),
                    static_cast<long long>(item.price), item.action ? verb : "NEVER",
                    item.action ? ("at action " + std::to_string(item.action)).c_str() : verb);
    }
}

// Prints each fault; whether there were none.
bool Passed(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) std::printf("balance: FAILED: %s\n", fault.c_str());
    return faults.empty();
}

// The life of `actions` actions: returns whether it passed.
bool CareerRun(const std::string& contentDir, int actions) {
    const auto report = Run(contentDir, {actions, true, 200, 1000});
    if (!report) return false;
    std::printf("real actions, %d actions:\n", actions);
    PrintCurve(*report);
    PrintMilestones(*report);
    return Passed(CareerFaults(*report, actions, kLevelWanted));
}

// A long life: everything for sale and every destination is reached, and "Castle" affordable.
bool LongLife(const std::string& contentDir, int actions) {
    const auto report = Run(contentDir, {actions, true, 200, actions / 10});
    if (!report) return false;
    std::printf("long life, %d actions: level %d, money %.0f\n", report->actions, report->level, report->money);
    PrintCurve(*report);
    std::printf("Castle affordable at action %d, bought at action %d (0: never)\n",
                report->MilestoneAction("Castle affordable"), report->MilestoneAction("Castle bought"));
    return Passed(LongLifeFaults(*report, actions));
}

}  // namespace

int main(int argc, char** argv) {
    const int actions = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int longLife = argc > 2 ? std::atoi(argv[2]) : 3 * actions;
    const std::string contentDir = argc > 3 ? argv[3] : LIFELONG_CONTENT_DIR;
    const bool career = CareerRun(contentDir, actions);
    const bool life = LongLife(contentDir, longLife);
    if (!career || !life) return 1;
    std::printf("1 passed, 0 failed\n");
    return 0;
}
