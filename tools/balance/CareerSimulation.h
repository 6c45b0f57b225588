// A simulated player for the balance check. It plays the real game through its buttons, as a
// finger would (the tabs and panel buttons that bring a row on screen, then the row's own
// button), lets the game refuse what it refuses, and reports how far it got: the curve of level,
// money and bar maxima, the action at which each milestone fell, and why it stopped if it did.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/GameHost.h"

namespace lifelong::balance {

struct SimulationOptions {
    int actions = 10000;
    // The free hobby fills happiness for nothing. Without it the player has to earn its
    // happiness with bought hobby items and trips.
    bool freeHobby = true;
    int stallLimit = 200;   // actions in a row without a change of money or experience
    int curveEvery = 1000;  // actions between two points of the curve
};

struct CurvePoint {
    int action = 0;
    int level = 0;
    float money = 0;
    int hungerMax = 0, happinessMax = 0, energyMax = 0;
};

struct JobReach {
    std::string name;
    int salary = 0;
    int lockLevel = 0;        // 0: no lock over the row
    int firstPaidAction = 0;  // 0: no shift on it ever paid
    int levelThen = 0;        // the player's level at its first paid shift
    std::string cannotWork;   // why the player can see it never could, or ""
};

// A house, a vehicle, a room or a destination: bought, or visited, first at `action` (0: never).
// A room that costs nothing (room 0 of each kind, chosen from the start) has nothing to reach.
struct ItemReach {
    std::string kind;  // "house", "vehicle", "room", "trip"
    std::string name;
    std::int64_t price = 0;
    int action = 0;
};

// A moment of the life worth telling: the first hobby practised, level 10, "Castle"
// affordable, ... at `action` (0: it never came).
struct Milestone {
    std::string name;
    int action = 0;
};

struct SimulationReport {
    int actions = 0;  // actions taken
    int level = 0;
    float money = 0;
    std::vector<CurvePoint> curve;
    std::vector<JobReach> jobs;    // in panel order
    std::vector<ItemReach> items;  // houses, vehicles, rooms, then destinations, each in panel order
    std::vector<Milestone> milestones;
    std::map<std::string, int> actionsDone;  // presses the game carried out, by the action they call
    std::string stopped;       // why the run ended before its last action, or ""
    bool moneyBroken = false;  // money became NaN or negative

    int JobsPaid() const;
    // The best-paid job that paid a shift, or "" when none did.
    std::string BestJobPaid() const;
    // The action of the milestone named, 0 when it never came or has no such name.
    int MilestoneAction(const std::string& name) const;
};

// Plays `host`'s game, which must have finished loading. A start panel still shown is filled
// in and pressed first, as a new player does.
SimulationReport Simulate(GameHost& host, const SimulationOptions& options);

}  // namespace lifelong::balance
