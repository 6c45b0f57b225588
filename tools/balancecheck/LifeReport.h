// What one simulated player's month tells: each milestone with its day and press, the curve of
// each day, where the money came from, what was reached, the stretches with nothing new, and
// the faults seen on the way (broken money, an earning that did not count, a stall).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lifelong::balance {

struct Moment {
    std::string name;
    int day = 0;
    int press = 0;
    double playMinutes = 0;  // minutes of play before it
};

struct DayPoint {
    int day = 0;
    double money = 0;
    int level = 0;
    int hungerMax = 0, happinessMax = 0, energyMax = 0;
    int presses = 0;        // presses of that day
    int happyChoices = 0;   // trips taken and hobbies practised that day
    int newThings = 0;      // milestones and other firsts of that day
};

struct LifeReport {
    std::string style;
    unsigned long long seed = 0;
    int days = 0;
    std::vector<Moment> milestones;  // in the order they came
    std::vector<DayPoint> curve;
    std::map<std::string, double> income;  // by source: jobs, company, markets, dice, social, bonus, daily rewards, other
    std::map<std::string, double> spent;   // by what it bought
    std::map<std::string, int> pressesBy;  // presses by the action they called ("navigation", "OK" ...)
    std::set<std::string> jobsWorked, houses, vehicles, rooms, places;
    std::vector<std::string> faults;  // "day N: ..."
    int presses = 0;
    double playSeconds = 0;
    double money = 0;
    double mostMoney = 0;
    int level = 0, mostLevel = 0;
    // The longest stretch of play (minutes) with nothing new, and where it began.
    double longestQuietMinutes = 0;
    int longestQuietFromDay = 0;
    double longestQuietFirstTwoHours = 0;  // the same within the first two hours of play
    double firstPurchaseSeconds = -1;      // seconds of play before the first purchase
    double companyBatch = 0, companyFirstSale = 0;  // the first batch's price and the first sale's pay
    int marketsDicePresses = 0, workPresses = 0;     // presses spent on each road

    int DayOf(const std::string& milestone) const;  // -1 when it never came
    // What a source earned less what it cost: the company's sales less its batches, the markets'
    // sales less their purchases, the dice's prizes less their stakes; any other source's earnings.
    double Net(const std::string& source) const;
    // The month's income: every source's net, the losing ones counted as nothing.
    double Income() const;
    double Share(const std::string& source) const;  // of the income, 0 to 1
};

}  // namespace lifelong::balance
