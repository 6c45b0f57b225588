// The balance check's verdicts on a month: each target missed is one fault naming the player,
// and a month that meets them all has none.
#include "balancecheck/BalanceChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lifelong::balance {
namespace {

// One name of each kind keeps the arithmetic simple: GoodMonth reaches them all, and taking a
// single name away from every life leaves exactly one thing unreached.
Reachable Rows() {
    Reachable rows;
    rows.jobs = {"Dishwasher", "CEO"};
    rows.topJob = "CEO";
    rows.houses = {"Castle"};
    rows.vehicles = {"Rocket"};
    rows.rooms = {"Bedroom 1"};
    rows.places = {"Eiffel Tower"};
    return rows;
}

// A careful month that meets every target, and two others at level 20 with a house.
std::vector<LifeReport> GoodMonth() {
    LifeReport careful;
    careful.style = "careful";
    careful.days = 30;
    // Both sums are set, but the cases change them one at a time: "trillions" raises only money,
    // so the fault about passing a billion, which a raised mostMoney brings, stays out of it.
    careful.money = careful.mostMoney = 3e6;
    careful.jobsWorked = {"Dishwasher", "CEO"};
    careful.houses = {"Castle"};
    careful.vehicles = {"Rocket"};
    careful.rooms = {"Bedroom 1"};
    careful.places = {"Eiffel Tower"};
    // The cases reach these by position: 0 is the company, 1 the first CEO shift, 2 the Castle. A
    // new milestone belongs at the end, or the spoils hit the wrong one.
    careful.milestones = {{"company founded", 4}, {"first shift CEO", 20}, {"house Castle", 22}, {"vehicle Rocket", 27}};
    // Entries are pushed in day order from 0, so curve[12] is day 12, the day the expected fault
    // names.
    for (int day = 0; day < 30; ++day) careful.curve.push_back({day, 1e6, 10 + day, 100, 100, 100, 800, 5, 2});
    // The company brings 3 of these 12 million, a quarter and so under a third. The case that
    // raises it to 20 million makes it 20 of 29.
    careful.income = {{"jobs", 8e6}, {"bonus", 1e6}, {"company", 3e6}};
    careful.spent = {{"company", 2e6}};
    careful.companyBatch = 195000;
    careful.companyFirstSale = 1002500;
    careful.firstPurchaseSeconds = 40;
    careful.longestQuietFirstTwoHours = 6;
    // The copies are taken before careful gets its own mostLevel, so each style must set one.
    // Everything else, such as the house and the milestones, they inherit.
    LifeReport gambler = careful, family = careful;
    gambler.style = "gambler";
    gambler.mostLevel = 25;
    gambler.income = {{"jobs", 2e6}, {"markets", 1e6}, {"dice", 1e6}};
    // Markets and dice cost 2.7 million against the 2 million they paid, a loss. With markets
    // raised to 9 million they gain 7.3 million, more than the 2 million from jobs.
    gambler.spent = {{"markets", 1.2e6}, {"dice", 1.5e6}};
    gambler.workPresses = 2000;
    gambler.marketsDicePresses = 1000;
    family.style = "family";
    family.mostLevel = 30;
    careful.mostLevel = 60;
    // The order is part of the contract: the cases spoil lives by index, and AllFaults takes the
    // first life for the first hours.
    return {careful, gambler, family};
}

// Joins the results of three checks into one list, so a count of one also proves that the other
// checks stayed silent.
std::vector<std::string> AllFaults(const std::vector<LifeReport>& lives) {
    std::vector<std::string> faults = PlayFaults(lives, Rows());
    for (const std::string& fault : MonthFaults(lives, Rows())) faults.push_back(fault);
    for (const std::string& fault : FirstHoursFaults(lives.front())) faults.push_back(fault);
    return faults;
}

// This is the baseline of the cases below: only because the unspoilt month has no fault can a
// single fault be put down to the spoil.
TEST(BalanceChecksTest, AMonthThatMeetsEveryTargetHasNoFault) { EXPECT_EQ(AllFaults(GoodMonth()), std::vector<std::string>{}); }

TEST(BalanceChecksTest, EachTargetMissedIsOneFaultNamingThePlayer) {
    struct Case {
        const char* what;
        // Changes the lives in place; it gets the whole list because a place counts as reached if
        // any one player went there.
        std::function<void(std::vector<LifeReport>&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"money past a billion", [](auto& l) { l[1].mostMoney = 2e9; }, "gambler (seed 0): money reached 2000000000"},
        {"an earning that did not count", [](auto& l) { l[2].faults = {"day 3: a shift of 25.00 changed the money by 0.00"}; },
         "family (seed 0), day 3: a shift"},
        {"a place no one visited", [](auto& l) { for (auto& life : l) life.places.clear(); },
         "no player reached the destination \"Eiffel Tower\""},
        {"Castle too early", [](auto& l) { l[0].milestones[2].day = 10; }, "day 10: house Castle before day 15"},
        {"the top job too early", [](auto& l) { l[0].milestones[1].day = 9; }, "the top job's first shift before day 15"},
        {"a late company", [](auto& l) { l[0].milestones[0].day = 8; }, "not founded in the first week"},
        {"a company that pays most", [](auto& l) { l[0].income["company"] = 2e7; }, "more than a third"},
        {"a bonus that pays most", [](auto& l) { l[0].income["bonus"] = 2e7; }, "the bonus made"},
        {"a quiet day", [](auto& l) { l[0].curve[12].newThings = 0; }, "day 12: nothing new all day"},
        {"no trips nor hobbies", [](auto& l) { l[0].curve[5].happyChoices = 1; }, "day 5: only 1 trips and hobbies"},
        {"trillions", [](auto& l) { l[0].money = 5e12; }, "not in the millions"},
        {"a slow first purchase", [](auto& l) { l[0].firstPurchaseSeconds = 200; }, "the first purchase after 200 s"},
        {"games safer than work", [](auto& l) { l[1].income["markets"] = 9e6; }, "markets and dice paid"},
        {"a family player below level 20", [](auto& l) { l[2].mostLevel = 12; }, "family (seed 0): level 12"},
        {"a gambler without a house", [](auto& l) { l[1].houses.clear(); }, "gambler (seed 0): no house of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh month for each case, so that spoils never add up.
        std::vector<LifeReport> lives = GoodMonth();
        c.spoil(lives);
        const std::vector<std::string> faults = AllFaults(lives);
        // This must stop the test on failure, since front() on an empty list is undefined. It also
        // catches a spoil that trips a second target.
        ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
        EXPECT_NE(faults.front().find(c.says), std::string::npos) << faults.front();
    }
}

}  // namespace
}  // namespace lifelong::balance
