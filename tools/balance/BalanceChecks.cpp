// The verdicts of the balance check, apart from the player so tests can read them.
#include "balance/BalanceChecks.h"

namespace lifelong::balance {

namespace {

// A life that stopped early, or whose money broke, says so first.
void AddStop(const SimulationReport& report, std::vector<std::string>& faults) {
    // Tested first because the simulation also fills `stopped` when money breaks, and the other
    // branch would report that as a stall.
    if (report.moneyBroken) {
        faults.push_back(report.stopped);
    } else if (!report.stopped.empty()) {
        faults.push_back("stalled at action " + std::to_string(report.actions) + ": " + report.stopped);
    }
}

}  // namespace

std::vector<std::string> CareerFaults(const SimulationReport& report, int actions, int levelWanted) {
    std::vector<std::string> faults;
    AddStop(report, faults);
    for (const JobReach& job : report.jobs) {
        // Actions count from 1, so 0 means no shift was ever paid.
        if (!job.firstPaidAction) {
            faults.push_back("the job \"" + job.name + "\" never paid a shift in " + std::to_string(actions) + " actions");
        }
    }
    // Reaching exactly `levelWanted` passes. The message gives the actions really played, which
    // are fewer than `actions` when the life stopped early.
    if (report.level < levelWanted) {
        faults.push_back("level " + std::to_string(report.level) + " after " + std::to_string(report.actions) +
                         " actions, below " + std::to_string(levelWanted));
    }
    return faults;
}

std::vector<std::string> LongLifeFaults(const SimulationReport& report, int actions) {
    std::vector<std::string> faults;
    AddStop(report, faults);
    for (const ItemReach& item : report.items) {
        if (!item.action) faults.push_back("the " + item.kind + " \"" + item.name + "\" is never reached");
    }
    // MilestoneAction returns 0 both for a milestone not reached and for a name it does not list,
    // so this text must match the simulation's spelling exactly.
    if (!report.MilestoneAction("Castle affordable")) {
        faults.push_back("\"Castle\" never becomes affordable in " + std::to_string(actions) + " actions");
    }
    return faults;
}

}  // namespace lifelong::balance
