// The balance check's simulated player on changed content: a job counts only once a shift on it
// paid, a run that stops getting anywhere says why, and the real-actions run tells how far a
// player gets without invented rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "balance/CareerSimulation.h"

namespace lifelong {
namespace {

using balance::JobReach;
using balance::SimulationOptions;
using balance::SimulationReport;

struct Edit {
    const char* catalogue;
    std::string entry;
    const char* field;
    int value;
};

// The same edit of every shipped job that asks for no skills: the jobs a new player starts on.
std::vector<Edit> EveryFirstJob(const char* field, int value) {
    std::vector<Edit> edits;
    for (const std::string& job : test::EntryNames("catalogue/jobs.json")) {
        if (test::ShippedEntry("catalogue/jobs.json", job)["_skills"].empty()) {
            edits.push_back({"catalogue/jobs.json", job, field, value});
        }
    }
    return edits;
}

struct SimulationCase {
    const char* name;
    std::vector<Edit> edits;
    int actions;
    bool inventRests;
    std::string stopped;  // a part of the reason the run stopped; empty: it took every action
    std::vector<const char*> paid;
    std::vector<const char*> unpaid;
    const char* cannotWork = "";  // what the first unpaid job's row shows against it
};

const JobReach& Reach(const SimulationReport& report, const std::string& name) {
    auto it = std::find_if(report.jobs.begin(), report.jobs.end(), [&](const JobReach& job) { return job.name == name; });
    if (it == report.jobs.end()) throw std::runtime_error("no job " + name + " in the report");
    return *it;
}

TEST(BalanceSimulationTest, JobsCountOnlyWhenAShiftPaidAndARunGoingNowhereSaysWhy) {
    const auto lastWarning = [](const char* message) {
        return "the game's last warning: \"" + test::MessageText(message) + "\"";
    };
    const std::vector<SimulationCase> cases = {
        {"shipped content, days off allowed", {}, 700, true, "",
         {"Dishwasher", "Cashier", "Warehouse Worker", "Cook", "Delivery Driver", "Call Centre Agent"}, {}},
        {"a shift takes more than a full bar",
         {{"catalogue/jobs.json", "Cook", "_hungerValue", 150}}, 700,
         true, "", {"Delivery Driver", "Call Centre Agent"}, {"Cook"},
         "a shift takes 150 from each bar, which hold at most 100"},
        {"a lock no level reaches",
         {{"catalogue/locks.json", "Cook", "unlockLevel", 200}},
         700, true, "", {"Delivery Driver", "Call Centre Agent"}, {"Cook"}},
        {"no first job can ever be worked",
         EveryFirstJob("_hungerValue", 101), 700, true, lastWarning("HaveNotEnoughMoney_LN"), {}, {"Dishwasher", "Cook"},
         "a shift takes 101 from each bar, which hold at most 100"},
        // Until something in the game raises happiness, a real player stops at level 1.
        {"shipped content, real actions only", {}, 10000, false, lastWarning("NotHappy_LN"),
         {"Dishwasher", "Cashier", "Warehouse Worker"}, {"Cook"}},
    };
    for (const SimulationCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::CustomGame game([&](test::ContentFiles& files) {
            for (const Edit& edit : c.edits) test::SetEntryField(files, edit.catalogue, edit.entry, edit.field, edit.value);
        });
        game.Start();
        game.Wait(3);
        SimulationOptions options;
        options.actions = c.actions;
        options.inventRests = c.inventRests;
        const SimulationReport report = balance::Simulate(game.Host(), options);

        EXPECT_FALSE(report.moneyBroken);
        if (!c.stopped.empty()) {
            EXPECT_NE(report.stopped.find(c.stopped), std::string::npos) << report.stopped << "\n" << c.stopped;
            EXPECT_NE(report.stopped.find("no change of money or experience in 200 actions"), std::string::npos);
            EXPECT_LT(report.actions, c.actions);
        } else {
            EXPECT_EQ(report.stopped, "");
            EXPECT_EQ(report.actions, c.actions);
        }
        if (!c.inventRests) {
            EXPECT_EQ(report.inventedRests, 0);
        }
        for (const char* job : c.paid) {
            const JobReach& reach = Reach(report, job);
            EXPECT_GT(reach.firstPaidAction, 0) << job;
            EXPECT_GE(reach.levelThen, std::max(reach.lockLevel, 1)) << job;
        }
        for (const char* job : c.unpaid) EXPECT_EQ(Reach(report, job).firstPaidAction, 0) << job;
        if (!c.unpaid.empty()) {
            EXPECT_EQ(Reach(report, c.unpaid.front()).cannotWork, c.cannotWork);
        }
        // The simulated player started its life through the start panel, as a new player does.
        EXPECT_EQ(game.StoredString("playerName"), "Balance");
    }
}

// The player presses the real buttons: what it bought is what the game saved, and the money it
// ends with is the game's own.
TEST(BalanceSimulationTest, PlaysThroughTheGamesButtons) {
    test::RunnerGame game;
    game.Load();
    SimulationOptions options;
    options.actions = 300;
    options.inventRests = true;
    const SimulationReport report = balance::Simulate(game.Host(), options);
    EXPECT_GE(game.StoredInt("Cooking_value"), 3);
    EXPECT_EQ(game.StoredInt("Driving Licence_value"), 1);
    EXPECT_EQ(game.StoredFloat("money"), report.money);
    EXPECT_EQ(report.level, game.Manager().level);
    EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
}

}  // namespace
}  // namespace lifelong
