// A simulated player for the career balance check. It plays the real game through its buttons,
// as a finger would (tabs, work, food, sleep, skill upgrades), lets the game refuse what it
// refuses, and reports how far it got: the level and money curve, the first paid shift of each
// job, and why it stopped if it did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/GameHost.h"

namespace lifelong::balance {

struct SimulationOptions {
    int actions = 10000;
    // Nothing in the game raises happiness yet. With this set, the player takes an invented day
    // off (the tool refills happiness, counted in the report) whenever it is too unhappy to work.
    bool inventRests = false;
    int stallLimit = 200;   // actions in a row without a change of money or experience
    int curveEvery = 1000;  // actions between two points of the curve
};

struct CurvePoint {
    int action = 0;
    int level = 0;
    float money = 0;
};

struct JobReach {
    std::string name;
    int salary = 0;
    int lockLevel = 0;        // 0: no lock over the row
    int firstPaidAction = 0;  // 0: no shift on it ever paid
    int levelThen = 0;        // the player's level at its first paid shift
    std::string cannotWork;   // why the player can see it never could, or ""
};

struct SimulationReport {
    int actions = 0;  // actions taken
    int inventedRests = 0;
    int level = 0;
    float money = 0;
    std::vector<CurvePoint> curve;
    std::vector<JobReach> jobs;  // in panel order
    std::string stopped;         // why the run ended before its last action, or ""
    bool moneyBroken = false;    // money became NaN or negative

    int JobsPaid() const;
    // The best-paid job that paid a shift, or "" when none did.
    std::string BestJobPaid() const;
};

// Plays `host`'s game, which must have finished loading. A start panel still shown is filled
// in and pressed first, as a new player does.
SimulationReport Simulate(GameHost& host, const SimulationOptions& options);

}  // namespace lifelong::balance
