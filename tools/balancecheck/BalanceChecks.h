// What fails the balance check: each fault one line naming the player and the day, that a
// content author can act on. The faults of play (broken money, an earning that did not count,
// a stall), what no player reached, and the month's targets of pace and income.
#pragma once

#include <string>
#include <vector>

#include "balancecheck/LifeReport.h"

namespace lifelong::balance {

// Everything a player can reach: the names of the shipped rows.
struct Reachable {
    std::vector<std::string> jobs, houses, vehicles, rooms, places;
    std::string topJob;  // the best-paid
};

// The faults of play of every player, and of the rows no player reached.
std::vector<std::string> PlayFaults(const std::vector<LifeReport>& lives, const Reachable& reachable);
// The targets of a whole month: the careful player's pace and income, the others' level and house.
std::vector<std::string> MonthFaults(const std::vector<LifeReport>& lives, const Reachable& reachable);
// The targets of the first hours, which the short form checks too.
std::vector<std::string> FirstHoursFaults(const LifeReport& careful);

}  // namespace lifelong::balance
