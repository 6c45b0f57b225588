// The targets in numbers: a first purchase within the first minute of play, something new at
// least every ten minutes of the first two hours and every day, the top job, "Castle" and
// "Rocket" not before day 15 but within the month, the company founded in the first week and
// paying back its batch but at most a third of the income, the bonus at most half of it, games
// of chance no safer than work, money at day 30 in the millions, trips and hobbies a few times
// a day, and the other styles at level 20 with a house of their own.
#include "balancecheck/BalanceChecks.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace lifelong::balance {

namespace {

constexpr double kFirstPurchaseSeconds = 60;
constexpr double kMostQuietMinutes = 10;
// Days count from 0, the first morning, so day 15 is the sixteenth day of the life. The messages
// below spell the 15 out, so change both together.
constexpr int kEarliestTopDay = 15;
// Founding on days 0 to 6 passes; day 7 is already too late.
constexpr int kFoundingDays = 7;
constexpr double kLeastMonthMoney = 1e6, kMostMonthMoney = 1e9;
constexpr int kHappyChoicesADay = 3;
constexpr int kOtherStylesLevel = 20;

std::string Money(double amount) {
    char text[40];
    std::snprintf(text, sizeof text, "%.0f", amount);
    return text;
}

std::string Who(const LifeReport& life) { return life.style + " (seed " + std::to_string(life.seed) + ")"; }

// Returns the first life of that style, so with several seeds the month's targets look at one of
// them. The pointer goes into the caller's vector and holds only as long as that does.
const LifeReport* StyleOf(const std::vector<LifeReport>& lives, const std::string& style) {
    for (const LifeReport& life : lives) {
        if (life.style == style) return &life;
    }
    return nullptr;
}

// The pointer to member lets one loop serve jobs, houses, vehicles, rooms and places. One life
// that holds the name is enough. The message reads lives.front(), so the list must not be empty;
// PlayFaults returns before that can happen.
void NeverReached(std::vector<std::string>& faults, const char* kind, const std::vector<std::string>& names,
                  const std::vector<LifeReport>& lives, std::set<std::string> LifeReport::*reached) {
    for (const std::string& name : names) {
        bool any = false;
        for (const LifeReport& life : lives) any = any || (life.*reached).contains(name);
        if (!any) faults.push_back("no player reached the " + std::string(kind) + " \"" + name + "\" in " +
                                   std::to_string(lives.front().days) + " days");
    }
}

void CarefulMonth(std::vector<std::string>& faults, const LifeReport& c, const Reachable& reachable) {
    const std::string who = Who(c);
    for (const DayPoint& day : c.curve) {
        // The curve can end with a stub numbered c.days, closed just after the month ran out: with
        // 30 days that is day 30, and it is excused.
        if (day.newThings == 0 && day.day < c.days) faults.push_back(who + ", day " + std::to_string(day.day) + ": nothing new all day");
        // A day without a press gave no chance to choose anything, so it is not judged.
        if (day.presses > 0 && day.happyChoices < kHappyChoicesADay) {
            faults.push_back(who + ", day " + std::to_string(day.day) + ": only " + std::to_string(day.happyChoices) +
                             " trips and hobbies chosen for happiness");
        }
    }
    // DayOf gives -1 when the shift never came; that case is left to NeverReached, which reports
    // it already.
    const int top = c.DayOf("first shift " + reachable.topJob);
    if (top >= 0 && top < kEarliestTopDay) faults.push_back(who + ", day " + std::to_string(top) + ": the top job's first shift before day 15");
    // These must match, letter for letter, the milestones the player notes as kind, space, name.
    for (const char* goal : {"house Castle", "vehicle Rocket"}) {
        const int day = c.DayOf(goal);
        // The name is what follows the first space: "house Castle" gives Castle.
        if (day < 0) faults.push_back(who + ": \"" + std::string(goal).substr(std::string(goal).find(' ') + 1) + "\" never bought in the month");
        else if (day < kEarliestTopDay) faults.push_back(who + ", day " + std::to_string(day) + ": " + goal + " before day 15");
    }
    const int founded = c.DayOf("company founded");
    if (founded < 0 || founded >= kFoundingDays) faults.push_back(who + ": the company not founded in the first week (day " + std::to_string(founded) + ")");
    // Without the second test a company that neither bought nor sold would pass, since 0 is not
    // below 0.
    if (c.companyFirstSale < c.companyBatch || c.companyFirstSale == 0) {
        faults.push_back(who + ": the company's first sale (" + Money(c.companyFirstSale) + ") does not pay back its batch (" + Money(c.companyBatch) + ")");
    }
    const auto share = [&](const char* source) { return c.Share(source); };
    // The figure is cut, not rounded: a share of 0.338 is a fault and prints as 33 %.
    if (share("company") > 1.0 / 3) faults.push_back(who + ": the company made " + std::to_string(int(share("company") * 100)) + " % of the income, more than a third");
    if (share("bonus") > 0.5) faults.push_back(who + ": the bonus made " + std::to_string(int(share("bonus") * 100)) + " % of the income, more than half");
    // Written as a negated range so that a NaN, for which both comparisons are false, is a fault
    // too.
    if (!(c.money >= kLeastMonthMoney && c.money < kMostMonthMoney)) {
        faults.push_back(who + ", day " + std::to_string(c.days) + ": money " + Money(c.money) + ", not in the millions");
    }
}

}  // namespace

std::vector<std::string> PlayFaults(const std::vector<LifeReport>& lives, const Reachable& reachable) {
    std::vector<std::string> faults;
    for (const LifeReport& life : lives) {
        for (const std::string& fault : life.faults) faults.push_back(Who(life) + ", " + fault);
        // The peak is judged, not the final sum, so money that shot up and was spent again is
        // still found.
        if (!std::isfinite(life.mostMoney) || life.mostMoney > kMostMonthMoney) {
            faults.push_back(Who(life) + ": money reached " + Money(life.mostMoney) + ", above 10^9");
        }
    }
    if (lives.empty()) return faults;
    NeverReached(faults, "job", reachable.jobs, lives, &LifeReport::jobsWorked);
    NeverReached(faults, "house", reachable.houses, lives, &LifeReport::houses);
    NeverReached(faults, "vehicle", reachable.vehicles, lives, &LifeReport::vehicles);
    NeverReached(faults, "room", reachable.rooms, lives, &LifeReport::rooms);
    NeverReached(faults, "destination", reachable.places, lives, &LifeReport::places);
    return faults;
}

std::vector<std::string> FirstHoursFaults(const LifeReport& c) {
    std::vector<std::string> faults;
    // A negative value means no purchase was made at all, and the message then shows -1.
    if (c.firstPurchaseSeconds < 0 || c.firstPurchaseSeconds > kFirstPurchaseSeconds) {
        faults.push_back(Who(c) + ", day 0: the first purchase after " + std::to_string(int(c.firstPurchaseSeconds)) + " s of play");
    }
    if (c.longestQuietFirstTwoHours > kMostQuietMinutes) {
        faults.push_back(Who(c) + ": " + std::to_string(int(c.longestQuietFirstTwoHours)) +
                         " minutes with nothing new in the first two hours of play");
    }
    return faults;
}

std::vector<std::string> MonthFaults(const std::vector<LifeReport>& lives, const Reachable& reachable) {
    std::vector<std::string> faults;
    if (const LifeReport* careful = StyleOf(lives, "careful")) CarefulMonth(faults, *careful, reachable);
    if (const LifeReport* gambler = StyleOf(lives, "gambler")) {
        // Average net pay per press, with the divisor held at 1 or more for a gambler who made
        // none. A net of 3000 over 100 presses is 30 and passes against work's 50.
        const double games = (gambler->Net("markets") + gambler->Net("dice")) / std::max(1, gambler->marketsDicePresses);
        const double work = gambler->Net("jobs") / std::max(1, gambler->workPresses);
        if (games > work) {
            faults.push_back(Who(*gambler) + ": markets and dice paid " + Money(games) + " a press, more than work's " + Money(work));
        }
    }
    for (const char* style : {"gambler", "family"}) {
        const LifeReport* life = StyleOf(lives, style);
        if (!life) continue;
        if (life->mostLevel < kOtherStylesLevel) faults.push_back(Who(*life) + ": level " + std::to_string(life->mostLevel) + " at day 30, not 20");
        if (life->houses.empty()) faults.push_back(Who(*life) + ": no house of its own at day 30");
    }
    return faults;
}

}  // namespace lifelong::balance
