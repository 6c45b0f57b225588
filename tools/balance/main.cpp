// lifelong-balance: the career balance check. A simulated player plays the real game (same core
// and content) through its buttons: it works the best-paid job it can, eats when too hungry,
// sleeps when too tired and buys the skill levels the next job asks for.
//
// Nothing in the game raises happiness yet, so the ladder run lets the player take invented days
// off that refill it, and says how many. It fails when a job never pays a shift, when the player
// stops getting anywhere, or when money becomes NaN or negative. A second run takes real
// actions only and tells how far a player gets today; only broken money fails it.
//
// Usage: lifelong-balance [actions] [content folder]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "balance/CareerSimulation.h"
#include "headless/HeadlessRunner.h"

namespace {

using namespace lifelong;
using namespace lifelong::balance;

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

// One line for the ladder, then one for each job that never paid or that skills held back past
// its lock.
void PrintJobs(const SimulationReport& report) {
    int late = 0;
    for (const JobReach& job : report.jobs) late += job.lockLevel && job.levelThen > job.lockLevel;
    std::printf("jobs: %d of %zu paid a shift; %d paid first later than their lock's level\n", report.JobsPaid(),
                report.jobs.size(), late);
    for (const JobReach& job : report.jobs) {
        const std::string lock = job.lockLevel ? "lock " + std::to_string(job.lockLevel) : "no lock";
        if (!job.firstPaidAction) {
            std::printf("  %s (%s): NEVER PAID%s%s\n", job.name.c_str(), lock.c_str(), job.cannotWork.empty() ? "" : ": ",
                        job.cannotWork.c_str());
        } else if (job.lockLevel && job.levelThen > job.lockLevel) {
            std::printf("  %s (%s): first paid at level %d, action %d\n", job.name.c_str(), lock.c_str(), job.levelThen,
                        job.firstPaidAction);
        }
    }
}

// The ladder run: returns whether it passed.
bool LadderRun(const std::string& contentDir, int actions) {
    std::ostringstream sink;
    auto runner = StartGame(contentDir, sink);
    if (!runner) return false;
    const SimulationReport report = Simulate(runner->Host(), {actions, /*inventRests=*/true, 200, 1000});
    std::printf("ladder run (%d actions):\n%8s %6s %14s\n", actions, "action", "level", "money");
    for (const CurvePoint& point : report.curve) std::printf("%8d %6d %14.0f\n", point.action, point.level, point.money);
    std::printf("invented rests: %d (days off that refill happiness; the game has no such action yet)\n",
                report.inventedRests);
    PrintJobs(report);
    bool passed = true;
    if (!report.stopped.empty()) {
        std::printf("balance: FAILED: stopped at action %d: %s\n", report.actions, report.stopped.c_str());
        passed = false;
    }
    if (const int unpaid = static_cast<int>(report.jobs.size()) - report.JobsPaid()) {
        std::printf("balance: FAILED: %d job(s) never paid a shift in %d actions\n", unpaid, actions);
        passed = false;
    }
    return passed;
}

// The real run: how far a player gets with the game's own actions only. Only broken money fails.
bool RealRun(const std::string& contentDir, int actions) {
    std::ostringstream sink;
    auto runner = StartGame(contentDir, sink);
    if (!runner) return false;
    const SimulationReport report = Simulate(runner->Host(), {actions, /*inventRests=*/false, 200, 0});
    const std::string best = report.BestJobPaid();
    std::printf("real actions only: level %d, %d of %zu jobs paid (best: %s) after %d actions\n", report.level,
                report.JobsPaid(), report.jobs.size(), best.empty() ? "none" : best.c_str(), report.actions);
    if (!report.stopped.empty()) std::printf("  stopped: %s\n", report.stopped.c_str());
    if (report.moneyBroken) std::printf("balance: FAILED: real run: %s\n", report.stopped.c_str());
    return !report.moneyBroken;
}

}  // namespace

int main(int argc, char** argv) {
    const int actions = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::string contentDir = argc > 2 ? argv[2] : LIFELONG_CONTENT_DIR;
    const bool ladder = LadderRun(contentDir, actions);
    const bool real = RealRun(contentDir, actions);
    if (!ladder || !real) return 1;
    std::printf("1 passed, 0 failed\n");
    return 0;
}
