// The balance check's simulated player on changed content: a job counts only once a shift on it
// paid, a house or a trip only once the game took the money, a life that stops getting
// anywhere says why, and the faults name what a content author has to fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "balance/BalanceChecks.h"
#include "balance/CareerSimulation.h"
#include "core/Bar.h"

namespace lifelong {
namespace {

using balance::ItemReach;
using balance::JobReach;
using balance::SimulationOptions;
using balance::SimulationReport;

struct Edit {
    const char* catalogue;
    std::string entry;
    const char* field;
    std::int64_t value;
};

// The same edit of every entry of a catalogue that `take` picks.
template <typename Take>
std::vector<Edit> EveryEntry(const char* catalogue, Take take, const char* field, std::int64_t value) {
    std::vector<Edit> edits;
    for (const std::string& name : test::EntryNames(catalogue)) {
        if (take(test::ShippedEntry(catalogue, name))) edits.push_back({catalogue, name, field, value});
    }
    return edits;
}

// The jobs a new player starts on: those that ask for no skills.
std::vector<Edit> EveryFirstJob(const char* field, std::int64_t value) {
    return EveryEntry("career/catalogue/jobs.json", [](const auto& job) { return job["_skills"].empty(); }, field, value);
}

std::vector<Edit> Joined(std::vector<Edit> a, const std::vector<Edit>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const auto kAll = [](const auto&) { return true; };
// A price no life earns.
constexpr std::int64_t kBeyondReach = 2'000'000'000;

// The name of a catalogue's entry number `n`, in the catalogue's order.
std::string Nth(const char* catalogue, std::size_t n) { return test::EntryNames(catalogue).at(n); }

struct SimulationCase {
    const char* name;
    std::vector<Edit> edits;
    int actions;
    bool freeHobby;
    bool stops;                    // the life stalls before its last action
    std::vector<std::string> paid;
    std::vector<std::string> unpaid;
    const char* cannotWork = "";   // what the first unpaid job's row shows against it
    std::vector<std::string> milestones;  // reached in the life
};

const JobReach& Reach(const SimulationReport& report, const std::string& name) {
    auto it = std::find_if(report.jobs.begin(), report.jobs.end(), [&](const JobReach& job) { return job.name == name; });
    if (it == report.jobs.end()) throw std::runtime_error("no job " + name + " in the report");
    return *it;
}

// A game on the edited content, and the life the simulated player had in it.
struct Life {
    std::unique_ptr<test::CustomGame> game;
    SimulationReport report;
};

Life Play(const std::vector<Edit>& edits, int actions, bool freeHobby) {
    Life life;
    life.game = std::make_unique<test::CustomGame>([&](test::ContentFiles& files) {
        for (const Edit& edit : edits) test::SetEntryField(files, edit.catalogue, edit.entry, edit.field, edit.value);
    });
    life.game->Start();
    life.game->Wait(3);
    SimulationOptions options;
    options.actions = actions;
    options.freeHobby = freeHobby;
    life.report = balance::Simulate(life.game->Host(), options);
    return life;
}

TEST(BalanceSimulationTest, JobsCountOnlyWhenAShiftPaidAndALifeGoingNowhereSaysWhy) {
    const std::vector<std::string> firstJobs = {"Dishwasher", "Cashier", "Warehouse Worker"};
    const std::vector<SimulationCase> cases = {
        {"shipped content", {}, 700, true, false,
         {"Dishwasher", "Cashier", "Warehouse Worker", "Cook", "Delivery Driver", "Call Centre Agent"}, {}, "",
         {"first hobby item", "first hobby", "first trip"}},
        // Bought hobbies and trips keep a player happy enough to climb without the free one.
        {"shipped content, no free hobby", {}, 1500, false, false,
         {"Cook", "Delivery Driver", "Call Centre Agent", "Personal Trainer", "Chef"}, {}, "",
         {"first hobby item", "first hobby", "first trip", "level 10"}},
        {"a shift takes more than a full bar", {{"career/catalogue/jobs.json", "Cook", "_hungerValue", 150}}, 700, true, false,
         {"Delivery Driver", "Call Centre Agent"}, {"Cook"}, "a shift takes 150 from each bar, which hold at most 100", {}},
        {"a lock no level reaches", {{"career/catalogue/locks.json", "Cook", "unlockLevel", 200}}, 700, true, false,
         {"Delivery Driver", "Call Centre Agent"}, {"Cook"}, "", {}},
        {"no first job can ever be worked", EveryFirstJob("_hungerValue", 101), 700, true, true, {},
         {"Dishwasher", "Cook"}, "a shift takes 101 from each bar, which hold at most 100", {}},
        // Hobbies worth nothing, trips no one can pay and no free hobby: nothing raises
        // happiness once the first shifts have used it up.
        {"nothing raises happiness",
         Joined(EveryEntry("career/catalogue/hobbies.json", kAll, "_happiness", 0),
                EveryEntry("career/catalogue/vacations.json", kAll, "_price", kBeyondReach)),
         3000, false, true, firstJobs, {"Cook"}, "", {}},
    };
    for (const SimulationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Life life = Play(c.edits, c.actions, c.freeHobby);
        const SimulationReport& report = life.report;

        EXPECT_FALSE(report.moneyBroken);
        if (c.stops) {
            EXPECT_NE(report.stopped.find("no change of money or experience in 200 actions"), std::string::npos)
                << report.stopped;
            EXPECT_LT(report.actions, c.actions);
            EXPECT_FALSE(balance::CareerFaults(report, c.actions, 1).empty());
        } else {
            EXPECT_EQ(report.stopped, "");
            EXPECT_EQ(report.actions, c.actions);
        }
        for (const std::string& job : c.paid) {
            const JobReach& reach = Reach(report, job);
            EXPECT_GT(reach.firstPaidAction, 0) << job;
            EXPECT_GE(reach.levelThen, std::max(reach.lockLevel, 1)) << job;
        }
        for (const std::string& job : c.unpaid) EXPECT_EQ(Reach(report, job).firstPaidAction, 0) << job;
        if (!c.unpaid.empty()) {
            EXPECT_EQ(Reach(report, c.unpaid.front()).cannotWork, c.cannotWork);
        }
        for (const std::string& milestone : c.milestones) EXPECT_GT(report.MilestoneAction(milestone), 0) << milestone;
        // The simulated player started its life through the start panel, as a new player does.
        EXPECT_EQ(life.game->StoredString("playerName"), "Balance");
    }
}

// The player presses the real buttons: what it bought, learnt and visited is what the game
// saved, and the money it ends with is the game's own.
TEST(BalanceSimulationTest, PlaysThroughTheGamesButtons) {
    test::RunnerGame game;
    game.Load();
    SimulationOptions options;
    options.actions = 700;
    const int maxAtStart = game.Manager().happiness->_maxValue;
    const SimulationReport report = balance::Simulate(game.Host(), options);
    EXPECT_GE(game.StoredInt("Cooking_value"), 3);
    EXPECT_EQ(game.StoredInt("Driving Licence_value"), 1);
    EXPECT_EQ(game.StoredFloat("money"), report.money);
    EXPECT_EQ(report.level, game.Manager().level);
    EXPECT_FALSE(game.At("@errorObject").ActiveSelf());

    int housesBought = 0;
    for (const ItemReach& item : report.items) {
        if (!item.action) continue;
        SCOPED_TRACE(item.kind + " " + item.name);
        if (item.kind == "house" || item.kind == "vehicle") {
            EXPECT_EQ(game.StoredString(item.name), "YES");
        }
        if (item.kind == "room") {
            EXPECT_EQ(game.StoredString("is" + item.name + "Sold"), "YES");
        }
        if (item.kind == "trip") {
            EXPECT_EQ(game.StoredString(item.name + "_isVisited"), "YES");
            const std::string language = test::ShippedEntry("career/catalogue/vacations.json", item.name)["_wantedLanguage"].get<std::string>();
            EXPECT_GE(game.StoredInt("learn_" + language), 10);
        }
        housesBought += item.kind == "house";
    }
    EXPECT_GT(housesBought, 0);
    const std::string firstItem = Nth("career/catalogue/hobbyitems.json", 0);
    EXPECT_EQ(game.StoredString("is" + firstItem + "_buyed"), "yes");
    // Sums the game keeps: the bars' maxima grew by what was bought, and nothing more.
    std::int64_t grown = 0;
    for (const ItemReach& item : report.items) {
        if (item.action && (item.kind == "house" || item.kind == "vehicle")) {
            const char* catalogue = item.kind == "house" ? "career/catalogue/houses.json" : "career/catalogue/vehicles.json";
            grown += test::ShippedEntry(catalogue, item.name)["_maxValue"].get<int>();
        }
    }
    EXPECT_EQ(game.Manager().happiness->_maxValue, maxAtStart + grown);
}

// What a content author reads: a house, a trip or a room that no life reaches is named, and a
// life too short for "Castle" says so.
TEST(BalanceSimulationTest, ALongLifeNamesWhatItNeverReached) {
    struct ReachCase {
        const char* name;
        std::vector<Edit> edits;
        std::vector<std::string> neverReached;
        std::vector<std::string> reached;
    };
    const std::string house = Nth("career/catalogue/houses.json", 0);
    const std::string trip = Nth("career/catalogue/vacations.json", 0);
    const std::vector<ReachCase> cases = {
        {"shipped content", {}, {"\"Castle\" never becomes affordable in 700 actions"},
         {"the house \"" + house + "\"", "the trip \"" + trip + "\""}},
        {"a house and a trip no one can pay",
         {{"career/catalogue/houses.json", house, "_price", kBeyondReach}, {"career/catalogue/vacations.json", trip, "_price", kBeyondReach}},
         {"the house \"" + house + "\" is never reached", "the trip \"" + trip + "\" is never reached"}, {}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = balance::LongLifeFaults(Play(c.edits, 700, true).report, 700);
        const auto has = [&faults](const std::string& text) {
            return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) == 0; });
        };
        for (const std::string& fault : c.neverReached) EXPECT_TRUE(has(fault)) << fault;
        for (const std::string& fault : c.reached) EXPECT_FALSE(has(fault)) << fault;
    }
}

}  // namespace
}  // namespace lifelong
