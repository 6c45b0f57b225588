// The report's small sums.
#include "balancecheck/LifeReport.h"

#include <algorithm>

namespace lifelong::balance {

// Milestones stand in the order they came, so the first match is the earliest day.
int LifeReport::DayOf(const std::string& milestone) const {
    for (const Moment& moment : milestones) {
        if (moment.name == milestone) return moment.day;
    }
    return -1;
}

double LifeReport::Net(const std::string& source) const {
    const double in = income.contains(source) ? income.at(source) : 0;
    // Only these three have costs taken off: markets with 500 earned and 800 spent give -300,
    // while jobs return their earnings as they are.
    if (source != "company" && source != "markets" && source != "dice") return in;
    return in - (spent.contains(source) ? spent.at(source) : 0);
}

double LifeReport::Income() const {
    double total = 0;
    for (const auto& [source, amount] : income) total += std::max(0.0, Net(source));
    return total;
}

double LifeReport::Share(const std::string& source) const {
    const double total = Income();
    // With no income the share is 0, not a division by zero.
    return total > 0 ? std::max(0.0, Net(source)) / total : 0;
}

}  // namespace lifelong::balance
