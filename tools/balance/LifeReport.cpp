// The report's small sums.
#include "balance/LifeReport.h"

namespace lifelong::balance {

// The first entry with this name wins; -1 means none has it.
int LifeReport::DayOf(const std::string& milestone) const {
    for (const Moment& moment : milestones) {
        if (moment.name == milestone) return moment.day;
    }
    return -1;
}

// Adds up the amounts of all sources; 0 with none.
double LifeReport::Income() const {
    double total = 0;
    for (const auto& [source, amount] : income) total += amount;
    return total;
}

}  // namespace lifelong::balance
