// Achievements as content: a counted achievement is earned by its counter reaching the value
// its entry gives (exactly, or from there on for followers), an event's achievement is one of
// the names the code declares, and an achievement added in the content alone is unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "../support/GameFixture.h"
#include "../support/UnlockRecorder.h"
#include "rewards/Achievement.h"
#include "core/GameManager.h"
#include "rewards/GameServicesManager.h"
#include "host/GameSubsystems.h"

namespace lifelong {
namespace {

using Json = nlohmann::json;

using test::UnlockRecorder;

TEST(CountedAchievementsTest, EachIsEarnedByItsCounterAtTheValueItsEntryGives) {
    test::RunnerGame game;
    UnlockRecorder recorder;
    game.Host().Platform().gameServices = &recorder;
    GameServicesManager& services = game.First<GameServicesManager>();
    int counted = 0;
    for (const Achievement* achievement : game.GetScreen().All<Achievement>()) {
        if (achievement->_counter.empty()) continue;
        ++counted;
        SCOPED_TRACE(achievement->_name);
        const auto rule = AchievementCounterNamed(achievement->_counter);
        ASSERT_TRUE(rule.has_value());
        // Only followers keep earning it past the value; every other counter earns it exactly there.
        const bool fromThereOn = achievement->_counter == "followers";
        struct Step {
            std::int64_t offset;
            bool earned;
        };
        for (const Step step : {Step{-1, false}, Step{0, true}, Step{1, fromThereOn}, Step{1000, fromThereOn}}) {
            services.ReachedCount(rule->counter, achievement->_at + step.offset);
            const auto unlocks = recorder.TakeUnlocks();
            const bool unlocked = std::count(unlocks.begin(), unlocks.end(), achievement->_name) == 1;
            EXPECT_EQ(unlocked, step.earned) << "at " << achievement->_at + step.offset;
        }
        for (const AchievementCounterRule& other : kAchievementCounters) {
            if (other.counter == rule->counter) continue;
            services.ReachedCount(other.counter, achievement->_at);
            const auto unlocks = recorder.TakeUnlocks();
            EXPECT_EQ(std::count(unlocks.begin(), unlocks.end(), achievement->_name), 0) << other.name;
        }
    }
    EXPECT_GT(counted, 0) << "the shipped content has no counted achievement";
}

TEST(CountedAchievementsTest, CounterNamesAreKnownOnceEach) {
    for (const AchievementCounterRule& rule : kAchievementCounters) {
        SCOPED_TRACE(std::string(rule.name));
        const auto named = AchievementCounterNamed(rule.name);
        ASSERT_TRUE(named.has_value());
        EXPECT_EQ(named->counter, rule.counter);
        EXPECT_EQ(RuleOf(rule.counter).name, rule.name);
    }
    EXPECT_FALSE(AchievementCounterNamed("Level").has_value());
    EXPECT_FALSE(AchievementCounterNamed("").has_value());
}

// Every achievement is earned one way: by a counter in its entry, or by an event whose name the
// code declares. An event achievement missing from the code could never be unlocked.
TEST(CountedAchievementsTest, EveryShippedAchievementWithoutACounterIsAnEventTheCodeNames) {
    test::RunnerGame game;
    std::vector<std::string> shippedEvents;
    for (const Achievement* achievement : game.GetScreen().All<Achievement>()) {
        if (achievement->_counter.empty()) shippedEvents.push_back(achievement->_name);
    }
    std::vector<std::string> declared;
    for (const Subsystem& row : GameSubsystems()) declared.insert(declared.end(), row.achievements.begin(), row.achievements.end());
    std::sort(shippedEvents.begin(), shippedEvents.end());
    std::sort(declared.begin(), declared.end());
    EXPECT_EQ(shippedEvents, declared);
}

TEST(CountedAchievementsTest, AnAchievementAddedInTheContentAloneIsUnlockedInContentOrder) {
    test::CustomGame game([](test::ContentFiles& files) {
        Json catalogue = Json::parse(files.at("rewards/catalogue/achievements.json"));
        Json first = catalogue["entries"].at(0);
        first["_name"] = "third_level";
        first["_counter"] = "level";
        first["_at"] = 3;
        Json second = first;
        second["_name"] = "also_third_level";
        catalogue["entries"].push_back(first);
        catalogue["entries"].push_back(second);
        files.at("rewards/catalogue/achievements.json") = catalogue.dump();
        files.at("resources/GameServicesIds.txt") += "third_level=CgkIthird\nalso_third_level=CgkIalso\n";
    });
    UnlockRecorder recorder;
    game.Start();
    game.Host().Platform().gameServices = &recorder;
    game.Wait(3);
    GameServicesManager& services = game.First<GameServicesManager>();
    services.ReachedCount(AchievementCounter::Level, 2);
    services.ReachedCount(AchievementCounter::Level, 3);
    EXPECT_EQ(recorder.TakeUnlocks(), (std::vector<std::string>{"third_level", "also_third_level"}));
}

}  // namespace
}  // namespace lifelong
