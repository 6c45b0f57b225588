// What fails the balance check in a simulated life: a stall, broken money, a job never paid,
// too low a level, a house, vehicle, room or destination never reached, "Castle" never
// affordable. Each fault is one line a content author can act on.
#pragma once

#include <string>
#include <vector>

#include "balance/CareerSimulation.h"

namespace lifelong::balance {

// The faults of a career of `actions` actions that has to reach `levelWanted`.
std::vector<std::string> CareerFaults(const SimulationReport& report, int actions, int levelWanted);
// The faults of a long life: everything for sale is bought, every destination visited, and the
// dearest house affordable at some action.
std::vector<std::string> LongLifeFaults(const SimulationReport& report, int actions);

}  // namespace lifelong::balance
