// Experience and levels: points times the booster, the level-up at 3000 and what it sets off,
// the level locks, and the XP booster's price, its 41 seconds and its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "core/GameManager.h"
#include "player/XpBoosterController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

// Builds one saved value in the form Load and the put command take, such as "xp int 2999".
std::string Put(const char* key, std::int32_t value) { return std::string(key) + " int " + std::to_string(value); }

// The level label: the content's word for a level and the number.
std::string LevelCaption(std::int32_t level, const char* code = "en") {
    return test::MessageText("Level_LN", code) + " " + std::to_string(level);
}

// ---- Experience ----

TEST(ExperienceTest, PointsTimesTheBoosterAreAddedAndAFullBarIsALevel) {
    // The saved points are wider than the field they load into, so a case can start from a value
    // that does not fit 16 bits. Booster and points are bytes, which makes 255 the most one call
    // can add.
    struct Case {
        const char* name;
        std::int32_t savedXp;
        std::uint8_t booster, points;
        std::int16_t xp, level;
    };
    // The gain is points times booster, and 3000 or more gives one level and sets the points to 0.
    // So 2989 + 5 * 2 stops at 2999, 2990 + 10 levels up, and 2980 + 50 loses the 30 left over.
    // The saved 40000 is cut to 32767 on loading, and adding 0 points is then enough, because the
    // full bar is tested on each call.
    const Case cases[] = {
        {"plain", 0, 1, 20, 20, 1},
        {"boosted", 0, 2, 20, 40, 1},
        {"one short of the bar", 2998, 1, 1, 2999, 1},
        {"exactly the bar", 2999, 1, 1, 0, 2},
        {"past the bar: the rest is lost", 2980, 1, 50, 0, 2},
        {"boosted to one short", 2989, 2, 5, 2999, 1},
        {"boosted to exactly the bar", 2990, 2, 5, 0, 2},
        {"the most points at once", 2900, 2, 255, 0, 2},
        {"from the bottom of 16 bits", -32768, 1, 255, -32513, 1},
        {"from below zero", -100, 2, 50, 0, 1},
        // At the top of 16 bits the sum stops there instead of wrapping below zero.
        {"from the top of 16 bits", 32767, 1, 1, 0, 2},
        {"boosted from the top", 32767, 2, 255, 0, 2},
        {"saved above 16 bits", 40000, 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerGame game;
        game.Load({Put("xp", c.savedXp)});
        GameManager& manager = game.Manager();
        // The booster is set straight on the manager, so no countdown runs and no gems are
        // involved.
        manager.xpBooster = c.booster;
        manager.SetXP(c.points);
        EXPECT_EQ(manager.xp, c.xp);
        EXPECT_EQ(manager.level, c.level);
        EXPECT_EQ(game.StoredInt("xp"), c.xp);
        EXPECT_EQ(game.At("@xpText").Text(), std::to_string(c.xp) + "/3000");
        // The slider carries the same number as the field, below zero as well: the lowest case
        // expects -32513 here.
        EXPECT_EQ(game.At("@xpSlider").slider->value, c.xp);
    }
}

TEST(ExperienceTest, SavedLevelAndPointsAreShownAsTheyAreWithoutALevelUp) {
    struct Case {
        std::int32_t level, xp;
        std::int32_t levelShown;
        const char* xpText;
    };
    // Loading cuts the numbers to 16 bits but never acts on them: a full bar of 3000 stays at
    // level 5, and 40000 is shown as 32767. Only a later call to SetXP turns a full bar into a
    // level.
    const Case cases[] = {
        {1, 0, 1, "0/3000"},
        {7, 2500, 7, "2500/3000"},
        {5, 3000, 5, "3000/3000"},
        {40000, 40000, 32767, "32767/3000"},
        {-40000, -5, -32768, "-5/3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RunnerGame game;
        game.Run("put " + Put("level", c.level));
        game.Run("put " + Put("xp", c.xp));
        game.Reload();
        game.Wait(3);
        EXPECT_EQ(game.At("@levelText").Text(), LevelCaption(c.levelShown));
        EXPECT_EQ(game.At("@xpText").Text(), c.xpText);
        EXPECT_EQ(game.At("@xpSlider").slider->max, 3000);
        EXPECT_FALSE(game.At("@levelUpAnimation").ActiveSelf());
        // Other sounds may play during the start, so only the level-up sound is ruled out.
        for (const std::string& sound : game.Sounds()) EXPECT_NE(sound, "effects levelup");
        EXPECT_EQ(game.Output("services"), "");
    }
}

TEST(LevelUpTest, LevelUpShowsPlaysReportsAndUnlocksOnlyAtItsLevel) {
    struct Case {
        std::int32_t from;
        std::int16_t to;
        const char* achievement;  // nullptr: none
    };
    // Each level with an achievement is tried together with the levels just before and after it,
    // so 10 reports "rookie" but 9 and 11 report nothing. At 32767 the level stays, yet the
    // animation, the sound and the report are still expected.
    const Case cases[] = {
        {1, 2, nullptr},     {8, 9, nullptr},  {9, 10, "rookie"},   {10, 11, nullptr},
        {49, 50, "pro"},     {50, 51, nullptr}, {99, 100, "legend"}, {100, 101, nullptr},
        {32767, 32767, nullptr},  // the top level stays the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        RunnerGame game;
        // One point short of 3000, so the single point added below causes exactly one level-up.
        game.Load({Put("level", c.from), "xp int 2999"});
        GameManager& manager = game.Manager();
        manager.SetXP(1);
        const std::string level = std::to_string(c.to);
        EXPECT_EQ(manager.level, c.to);
        EXPECT_EQ(game.StoredInt("level"), c.to);
        EXPECT_EQ(game.StoredInt("xp"), 0);
        EXPECT_EQ(game.At("@levelText").Text(), LevelCaption(c.to));
        EXPECT_EQ(game.At("@xpSlider").slider->value, 0);
        EXPECT_TRUE(game.At("@levelUpAnimation").ActiveSelf());
        EXPECT_EQ(game.At("@levelUpAnimation").animator->state, "LevelUp");
        EXPECT_EQ(game.At("@levelUpAnimationText").Text(), level);
        EXPECT_EQ(game.Sounds(), Sounds{"effects levelup"});
        // The whole output is compared, so the order counts: the level comes first and then the
        // achievement, if there is one. The name is the fallback, because none was saved.
        std::string services = "highest_level " + level + " \"Unknown Player\" (this life)\n";
        if (c.achievement) services += std::string("achievement ") + c.achievement + "\n";
        EXPECT_EQ(game.Output("services"), services);
    }
}

TEST(LevelUpTest, LevelTextSpeaksThePlayersLanguage) {
    RunnerGame game("Polish");
    // The caption is checked twice because it is written at two moments, once on loading and again
    // after the level-up to 5.
    game.Load({"level int 4", "xp int 2999"});
    EXPECT_EQ(game.At("@levelText").Text(), LevelCaption(4, "pl"));
    game.Manager().SetXP(1);
    EXPECT_EQ(game.At("@levelText").Text(), LevelCaption(5, "pl"));
}

// ---- Locks ----

// Locks of the test's own on the shipped jobs, with the edge levels 0, 1 and 255.
void WithTestLocks(test::ContentFiles& files) {
    const std::pair<const char*, int> locks[] = {
        {"Dishwasher", 0}, {"Cashier", 1}, {"Warehouse Worker", 255}, {"Cook", 2}, {"Delivery Driver", 3},
        {"Accountant", 20}, {"Doctor", 40}, {"Pilot", 45}, {"CEO", 55},
    };
    test::ContentJson entries = test::ContentJson::array();
    // Each lock names the job it belongs to and the level that removes it.
    for (const auto& [job, level] : locks) entries.push_back({{"$in", job}, {"unlockLevel", level}});
    test::SetEntries(files, "career/catalogue/locks.json", std::move(entries));
}

// Gives the path of the lock inside a job's row. The lock's label is reached by adding to it.
std::string LockOf(const char* job) { return std::string("%Job:") + job + "/Lock"; }

TEST(LockTest, LocksUpToTheSavedLevelAreGoneAtLoad) {
    struct Case {
        std::optional<std::int32_t> level;  // none saved: a fresh game
        std::vector<const char*> hidden, shown;
    };
    // A lock is gone when its level is at or below the player's. A fresh game is at level 1, so
    // the lock of level 1 is already hidden, while a saved level of 0 still shows it.
    const std::vector<Case> cases = {
        {std::nullopt, {"Dishwasher", "Cashier"}, {"Cook", "Delivery Driver", "Warehouse Worker"}},
        {0, {"Dishwasher"}, {"Cashier", "Cook"}},
        {2, {"Dishwasher", "Cashier", "Cook"}, {"Delivery Driver", "Warehouse Worker"}},
        {40, {"Cook", "Accountant", "Doctor"}, {"Pilot", "CEO", "Warehouse Worker"}},
        {255, {"CEO", "Warehouse Worker"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level ? std::to_string(*c.level) : "fresh");
        CustomGame game(WithTestLocks);
        // The level has to be in the store before Start, because the locks are settled while the
        // game loads.
        if (c.level) game.Store().SetInt("level", *c.level);
        game.Start();
        game.Wait(3);
        for (const char* job : c.hidden) EXPECT_FALSE(game.At(LockOf(job)).ActiveSelf()) << job;
        for (const char* job : c.shown) EXPECT_TRUE(game.At(LockOf(job)).ActiveSelf()) << job;
        // Nothing of a level-up happens at load.
        EXPECT_FALSE(game.At("@levelUpAnimation").ActiveSelf());
        for (const std::string& sound : game.Sounds()) EXPECT_NE(sound, "effects levelup");
    }
}

TEST(LockTest, LockShowsItsLevelAndGoesAtTheLevelUpThatReachesIt) {
    CustomGame game(WithTestLocks);
    game.Store().SetInt("xp", 2999);
    game.Start();
    game.Wait(3);
    EXPECT_EQ(game.At(LockOf("Cook") + "/LockText").Text(), test::MessageText("Level_LN") + " 2");
    EXPECT_EQ(game.At(LockOf("Warehouse Worker") + "/LockText").Text(), test::MessageText("Level_LN") + " 255");
    EXPECT_TRUE(game.At(LockOf("Cook")).ActiveSelf());
    // 2999 + 1 fills the bar and gives level 2. That lifts the Cook's lock at 2 and leaves the
    // Delivery Driver's at 3.
    game.Manager().SetXP(1);
    EXPECT_FALSE(game.At(LockOf("Cook")).ActiveSelf());
    EXPECT_TRUE(game.At(LockOf("Delivery Driver")).ActiveSelf());
    // Points alone must not lift a lock: 255 of 3000 is no level-up, so the level stays at 2.
    game.Manager().SetXP(255);
    EXPECT_TRUE(game.At(LockOf("Delivery Driver")).ActiveSelf());
}

// Work checks no level: the shown lock is what keeps the player from a job above their level.
TEST(LockTest, ShownLockCoversItsRowSoTheJobCannotBeWorkedUntilItGoes) {
    // One level below the Cook's lock, one shift from the next level, with the Cook's skills.
    const int lockLevel = test::ShippedEntry("career/catalogue/locks.json", "Cook")["unlockLevel"].get<int>();
    std::vector<std::string> puts = {Put("level", lockLevel - 1), "xp int 2950"};
    const test::ContentJson& cook = test::ShippedEntry("career/catalogue/jobs.json", "Cook");
    // Skills and values are parallel lists, so entry i of one belongs to entry i of the other.
    // Each required value is saved under the skill's name with "_value" added, which leaves the
    // lock as the only obstacle to the job.
    for (std::size_t i = 0; i < cook["_skills"].size(); ++i) {
        puts.push_back(cook["_skills"][i].get<std::string>() + "_value int " + std::to_string(cook["_values"][i].get<int>()));
    }
    RunnerGame game;
    game.Load(puts);
    // The jobs panel is opened first so that the button is on screen and the lock alone can stop
    // the click.
    game.Click(">OpenPanel:JobsPanel");
    SceneObject& cookButton = game.At("%Job:Cook/JobButton");
    // Compares addresses: the object on top of the button must be this row's own lock and not some
    // other element.
    EXPECT_EQ(cookButton.CoveredBy(), &game.At(LockOf("Cook")));
    // The click is refused before it reaches the button, so no pay and no points may appear below.
    EXPECT_FALSE(game.Host().Click(cookButton));
    EXPECT_EQ(game.Manager().money, 3000);
    EXPECT_EQ(game.StoredInt("xp"), 2950);

    game.Click("%Job:Dishwasher/JobButton");  // the level-up that lifts the Cook's lock
    // The rest makes sense only if one shift gave at least the 50 points still needed from 2950.
    // If the content pays less, the test ends here with a clear reason.
    ASSERT_EQ(game.Manager().level, lockLevel);
    // The money is read again because the shift just worked may have changed it. Only the Cook's
    // pay should count in the last check.
    const float money = game.Manager().money;
    EXPECT_EQ(cookButton.CoveredBy(), nullptr);
    EXPECT_TRUE(game.Host().Click(cookButton));
    EXPECT_GT(game.Manager().money, money);
}

// ---- XP booster ----

TEST(XpBoosterTest, BoosterCostsItsGemsAndIsRefusedWithoutThem) {
    struct Case {
        std::int32_t gems;
        int price;
        bool starts;
        std::int32_t gemsAfter;
    };
    // The price may use up the last gem: 5 of 5 leaves 0, while 4 of 5 is refused and stays at 4.
    // With a price of 0, having no gems is no obstacle.
    const Case cases[] = {
        {7, 5, true, 2}, {5, 5, true, 0}, {4, 5, false, 4}, {0, 5, false, 0},
        // The video reward's booster is free.
        {0, 0, true, 0}, {3, 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, price " << c.price);
        RunnerGame game;
        game.Load({Put("gem", c.gems)});
        GameManager& manager = game.Manager();
        game.First<XpBoosterController>().XPBoosterActive(c.price);
        EXPECT_EQ(manager.xpBooster, c.starts ? 2 : 1);
        EXPECT_EQ(game.At("@xpBoosterUI").ActiveSelf(), c.starts);
        EXPECT_EQ(manager.gem, c.gemsAfter);
        EXPECT_EQ(game.StoredInt("gem"), c.gemsAfter);
        EXPECT_EQ(game.At("@gemText").Text(), "<sprite=14> " + std::to_string(c.gemsAfter));
        // The message window opens for a start and for a refusal alike. Only its text, colour and
        // sound tell the two apart.
        EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
        if (c.starts) {
            EXPECT_EQ(game.At("@errorMessage").Text(), "XP booster activated");
            EXPECT_EQ(game.At("@errorHeader").Text(), "XP BOOSTER");
            EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.green);
            EXPECT_EQ(game.Sounds(), Sounds{"effects good"});
        } else {
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("HaveNotEnoughGem_LN"));
            EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Warning_LN"));
            EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.yellow);
            EXPECT_EQ(game.Sounds(), Sounds{"effects bad"});
        }
    }
}

TEST(XpBoosterTest, BoosterEndsExactlyFortyOneSecondsLater) {
    RunnerGame game;
    game.Load();
    GameManager& manager = game.Manager();
    game.First<XpBoosterController>().XPBoosterActive(0);
    // 40.95 seconds is just short of the end, and the 0.05 waited below completes the 41. The two
    // checks together pin the moment from both sides.
    game.Wait(40.95);
    EXPECT_EQ(manager.xpBooster, 2);
    EXPECT_TRUE(game.At("@xpBoosterUI").ActiveSelf());
    manager.SetXP(10);
    // The booster still doubles this close to its end: 10 points count as 20.
    EXPECT_EQ(manager.xp, 20);
    game.Sounds();

    game.Wait(0.05);
    EXPECT_EQ(manager.xpBooster, 1);
    EXPECT_FALSE(game.At("@xpBoosterUI").ActiveSelf());
    EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
    EXPECT_EQ(game.At("@errorMessage").Text(), "XP booster run out");
    EXPECT_EQ(game.At("@errorHeader").Text(), "XP BOOSTER");
    EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.yellow);
    EXPECT_EQ(game.Sounds(), Sounds{"effects bad"});
    manager.SetXP(10);
    // Only 10 are added to the 20 from before, so the multiplier is really back to 1.
    EXPECT_EQ(manager.xp, 30);
}

TEST(XpBoosterTest, SecondBoosterWhileOneRunsIsRefusedAndChangesNothing) {
    RunnerGame game;
    game.Load({"gem int 100"});
    GameManager& manager = game.Manager();
    game.First<XpBoosterController>().XPBoosterActive(5);
    game.Wait(20);
    // Clears the sound of the first start, so that only the refusal's sound is left to compare.
    game.Sounds();
    game.First<XpBoosterController>().XPBoosterActive(5);
    EXPECT_EQ(game.At("@errorMessage").Text(), "Already, you have XP booster");
    EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Warning_LN"));
    EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.yellow);
    EXPECT_EQ(game.Sounds(), Sounds{"effects bad"});
    // Only the first booster was paid for: 100 - 5 is 95, and the refused one takes nothing.
    EXPECT_EQ(manager.gem, 95);
    EXPECT_EQ(game.StoredInt("gem"), 95);

    // Still the first booster's 41 seconds, and one end only.
    game.Wait(20.95);
    // 20 + 20.95 puts the clock at 40.95 seconds since the first start. Had the second call
    // restarted the countdown, the booster would still be on after the next 0.05.
    EXPECT_EQ(manager.xpBooster, 2);
    game.Wait(0.05);
    EXPECT_EQ(manager.xpBooster, 1);
    EXPECT_EQ(game.Sounds(), Sounds{"effects bad"});
    // The window is closed by hand because the end of the booster opened it. A second ending would
    // open it again and be noticed.
    game.At("@errorObject").SetActive(false);
    // A countdown begun by the second call would end at 20 + 41 = 61 seconds. This wait runs to
    // 71, well past it.
    game.Wait(30);
    EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
    EXPECT_TRUE(game.Sounds().empty());
}

TEST(XpBoosterTest, ReloadEndsTheBoosterSilentlyAndKeepsTheGemsSpent) {
    RunnerGame game;
    game.Load({"gem int 5"});
    // The five gems go at once and are saved, so the reload finds 0 of them although the booster
    // itself is not kept.
    game.First<XpBoosterController>().XPBoosterActive(5);
    game.Wait(10);
    game.Reload();
    game.Wait(3);
    game.Sounds();
    // The manager is fetched only after the reload, so that it belongs to the game now running.
    GameManager& manager = game.Manager();
    EXPECT_EQ(manager.xpBooster, 1);
    EXPECT_FALSE(game.At("@xpBoosterUI").ActiveSelf());
    EXPECT_EQ(manager.gem, 0);
    manager.SetXP(10);
    // The points count once and not twice, which shows that the doubling did not survive.
    EXPECT_EQ(manager.xp, 10);
    // 10 + 3 + 45 is 58 seconds since the booster began. Its old end at 41 has passed, and no
    // message or sound may come from it.
    game.Wait(45);
    EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
    EXPECT_TRUE(game.Sounds().empty());
}

}  // namespace
}  // namespace lifelong
