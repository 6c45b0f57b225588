// The need bars and the actions that move them: setting and raising a bar, eating and sleeping.
#include "core/Bar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "core/GameManager.h"
#include "player/Food.h"
#include "player/NeedsController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

// Reads the label a bar draws for the player, the value and the maximum with a slash between, such
// as "60/110". Comparing it with the bar's fields catches a change that was made but not drawn.
std::string Shown(test::TestGame& game, const std::string& bar) { return game.At("%Bar:" + bar + "/BarValue").Text(); }

// ---- Bars ----

TEST(BarTest, SetBarClampsToZeroAndTheMaximumAndSaves) {
    // The three numbers are 16-bit like the bar's own, so the table can reach INT16_MIN and
    // INT16_MAX without a narrowing conversion.
    struct Case {
        std::int16_t max, set, expected;
    };
    const Case cases[] = {
        {100, -5, 0},    {100, 0, 0},           {100, 37, 37},         {100, 100, 100},
        {100, 101, 100}, {100, INT16_MAX, 100}, {100, INT16_MIN, 0},   {200, 150, 150},
        {200, 250, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << " of " << c.max);
        RunnerGame game;
        // Only the maximum is saved here. The value under test comes from SetBar alone, which
        // takes the new value itself and not a difference.
        game.Load({"max_happiness int " + std::to_string(c.max)});
        Bar& happiness = game.NeedBar("happiness");
        happiness.SetBar(c.set);
        // One call has to leave the field, the slider, the label and the store in agreement.
        // Setting 250 with a maximum of 200 gives 200 in the field, the slider and the store, and
        // "200/200" on the label.
        EXPECT_EQ(happiness._value, c.expected);
        EXPECT_EQ(happiness.Object().slider->value, c.expected);
        EXPECT_EQ(Shown(game, "happiness"), std::to_string(c.expected) + "/" + std::to_string(c.max));
        EXPECT_EQ(game.StoredInt("happiness"), c.expected);
    }
}

TEST(BarTest, SetMaxBarAddsToTheMaximumAndLeavesTheValue) {
    RunnerGame game;
    game.Load({"hunger int 60"});
    Bar& hunger = game.NeedBar("hunger");
    // The argument is an amount to add, not the new maximum: 100 + 10 gives 110, and the 5 added
    // below gives 115.
    hunger.SetMaxBar(10);
    EXPECT_EQ(hunger._maxValue, 110);
    EXPECT_EQ(hunger._value, 60);
    EXPECT_EQ(game.StoredInt("max_hunger"), 110);
    EXPECT_EQ(hunger.Object().slider->max, 110);
    EXPECT_EQ(Shown(game, "hunger"), "60/110");
    hunger.SetMaxBar(5);
    EXPECT_EQ(hunger._maxValue, 115);
    EXPECT_EQ(game.StoredInt("max_hunger"), 115);
    // A higher maximum does not fill the bar, so the 60 that was loaded is still what is stored
    // after both raises.
    EXPECT_EQ(game.StoredInt("hunger"), 60);
}

TEST(BarTest, RaisingTheMaximumStopsAtTheTopInsteadOfWrapping) {
    // The saved maximum is 32 bits wide, as the store keeps it, while the amount added is the
    // 16-bit argument of SetMaxBar.
    struct Case {
        std::int32_t savedMax;
        std::int16_t added;
    };
    // Each sum passes 32767, by a little or by a lot. In the first, 32760 + 100 is 32860, which
    // would turn negative if it were simply cut to 16 bits.
    const Case cases[] = {{32760, 100}, {100, INT16_MAX}, {INT16_MAX, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.savedMax << " + " << c.added);
        RunnerGame game;
        game.Load({"max_energy int " + std::to_string(c.savedMax)});
        Bar& energy = game.NeedBar("energy");
        energy.SetMaxBar(c.added);
        EXPECT_EQ(energy._maxValue, INT16_MAX);
        EXPECT_EQ(game.StoredInt("max_energy"), INT16_MAX);
        // No energy was saved, so this is the fresh default of 100. It must not follow the maximum
        // to the top.
        EXPECT_EQ(energy._value, 100);
    }
}

TEST(BarTest, SetMaxBarsRaisesAllThreeAndSurvivesAReload) {
    RunnerGame game;
    game.Load();
    game.Manager().SetMaxBars(10);
    for (const char* name : {"hunger", "happiness", "energy"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Shown(game, name), "100/110");
        EXPECT_EQ(game.StoredInt(std::string("max_") + name), 110);
        // Raising the maximum writes only the max_ keys. The value key stays absent, so the 100
        // expected after the reload has to come from the default and not from the new maximum of
        // 110.
        EXPECT_FALSE(game.Store().HasKey(name));
    }
    game.Reload();
    game.Wait(3);
    for (const char* name : {"hunger", "happiness", "energy"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(game.NeedBar(name)._value, 100);
        EXPECT_EQ(game.NeedBar(name)._maxValue, 110);
        EXPECT_EQ(Shown(game, name), "100/110");
    }
}

TEST(BarTest, MaxHungerFillsHungerToItsOwnMaximum) {
    RunnerGame game;
    game.Load({"hunger int 40", "max_hunger int 150", "energy int 30"});
    // Hunger has to reach its saved maximum of 150 rather than the usual 100. Energy starts below
    // full, so a call that filled every bar would show up in the last check.
    game.First<NeedsController>().MaxHunger();
    EXPECT_EQ(game.NeedBar("hunger")._value, 150);
    EXPECT_EQ(game.StoredInt("hunger"), 150);
    EXPECT_EQ(game.NeedBar("energy")._value, 30);
}

// ---- Eating ----

// Foods of the test's own, so each case shows the price and the hunger it plays.
void WithTestFoods(test::ContentFiles& files) {
    struct TestFood {
        const char* name;
        int price, hunger;
    };
    const TestFood foods[] = {{"Water", 0, 3}, {"Leftovers", 0, 10}, {"Apple", 5, 8}, {"Steak", 31, 60}};
    test::ContentJson entries = test::ContentJson::array();
    for (const TestFood& food : foods) {
        entries.push_back(test::TestEntry("player/catalogue/foods.json",
                                          {{"_foodName", food.name}, {"_foodPrice", food.price}, {"_foodHungerValue", food.hunger}}));
    }
    test::SetEntries(files, "player/catalogue/foods.json", std::move(entries));
}

// One number type serves both kinds of key: money needs the fraction in 4.5, and the bars are cast
// back to whole numbers when they are stored.
struct Saved {
    const char* key;
    float value;  // money is a float, the bars are ints
};

struct EatCase {
    const char* name;
    std::vector<Saved> saved;  // on top of the fresh defaults: bars 100/100, money 3000
    const char* food;
    int hunger, happiness, energy;
    float money;
    const char* message;  // a key of the messages; null: eaten without a word
};

TEST(EatTest, ChecksHungerThenMoneyThenEats) {
    const char* notHungry = "NotHungry_LN";
    const char* noMoney = "HaveNotEnoughMoney_LN";
    // A paid meal adds its hunger and takes its price: 95 + 60 stops at 100, and 3000 - 31 leaves
    // 2969. A free one also takes 2 from happiness and from energy, so 50 becomes 48 and 1 becomes
    // 0. The money test compares with the price even when that is 0, which is why a debt of 10
    // refuses Water. A hunger of 120 over a maximum of 100 is left as it was loaded.
    const EatCase cases[] = {
        {"full: a paid meal is refused", {}, "Apple", 100, 100, 100, 3000, notHungry},
        {"full: free food too", {}, "Water", 100, 100, 100, 3000, notHungry},
        {"above the maximum", {{"hunger", 120}}, "Leftovers", 120, 100, 100, 3000, notHungry},
        {"full and broke: hunger is asked first", {{"money", 0}}, "Apple", 100, 100, 100, 0, notHungry},
        {"half a coin short", {{"hunger", 50}, {"money", 4.5f}}, "Apple", 50, 100, 100, 4.5f, noMoney},
        {"in debt even free food is refused", {{"hunger", 50}, {"money", -10}}, "Water", 50, 100, 100, -10, noMoney},
        {"a paid meal with the exact money", {{"hunger", 50}, {"happiness", 50}, {"energy", 50}, {"money", 5}},
         "Apple", 58, 50, 50, 0, nullptr},
        {"a paid meal fills up to the maximum", {{"hunger", 95}}, "Steak", 100, 100, 100, 2969, nullptr},
        {"a raised maximum holds more", {{"hunger", 95}, {"max_hunger", 200}}, "Steak", 155, 100, 100, 2969, nullptr},
        {"free food costs some fun and rest", {{"hunger", 50}, {"happiness", 50}, {"energy", 50}}, "Leftovers", 60,
         48, 48, 3000, nullptr},
        {"free food just below full", {{"hunger", 99}}, "Water", 100, 98, 98, 3000, nullptr},
        {"free food never takes a need below zero", {{"hunger", 10}, {"happiness", 1}, {"energy", 2}}, "Water", 13,
         0, 0, 3000, nullptr},
    };
    for (const EatCase& c : cases) {
        SCOPED_TRACE(c.name);
        CustomGame game(WithTestFoods);
        for (const Saved& saved : c.saved) {
            // The store keeps a type with each key, so money has to go in as a float and the bars
            // as ints, or the game would not read them back as meant.
            if (std::string(saved.key) == "money") game.Store().SetFloat(saved.key, saved.value);
            else game.Store().SetInt(saved.key, static_cast<std::int32_t>(saved.value));
        }
        game.Start();
        game.Wait(3);
        // Reading the sounds also empties the list. This call drops what the start played, so the
        // checks below see the sounds of this meal only.
        game.Sounds();
        GameManager& manager = game.Manager();
        game.First<NeedsController>().Eat(*game.At(std::string("%Food:") + c.food).GetComponent<Food>());

        EXPECT_EQ(game.NeedBar("hunger")._value, c.hunger);
        EXPECT_EQ(game.NeedBar("happiness")._value, c.happiness);
        EXPECT_EQ(game.NeedBar("energy")._value, c.energy);
        EXPECT_EQ(manager.money, c.money);
        // Whatever changed is saved at once; what did not change keeps its saved value.
        EXPECT_EQ(game.Store().GetInt("hunger", 100), c.hunger);
        // The fallbacks equal the fresh defaults. A key that was never written therefore reads as
        // its untouched value, and the same check serves refused and eaten meals.
        EXPECT_EQ(game.Store().GetInt("happiness", 100), c.happiness);
        EXPECT_EQ(game.Store().GetInt("energy", 100), c.energy);
        EXPECT_EQ(game.Store().GetFloat("money", 3000), c.money);
        if (c.message) {
            EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText(c.message));
            EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Warning_LN"));
            EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.yellow);
            // The parentheses keep the macro from taking the comma inside the braces as the end of
            // an argument. The one-sound list below has no comma and needs none.
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
        } else {
            EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
            EXPECT_EQ(game.At("@errorMessage").Text(), "");
            EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
        }
    }
}

// A food's card says what it gives and, for a free one, what it takes from happiness and energy
// (the bars' icons), so the cost is known before the press.
TEST(FoodRowTest, AFreeFoodShowsItsCostToHappinessAndEnergy) {
    CustomGame game(WithTestFoods);
    game.Start();
    game.Wait(3);
    const std::string hunger = test::MessageText("Hunger_LN");
    // The cost is taken from the constant the food uses, so the expected card follows a change of
    // it. The eating cases above spell out the resulting numbers instead and would have to be
    // edited.
    const std::string cost = " -" + std::to_string(Food::kFreeFoodCost) + " ";
    auto icon = [](const char* bar) {
        return test::ShippedEntry("core/catalogue/bars.json", bar)["_icon"].get<std::string>();
    };
    EXPECT_EQ(game.At("%Food:Water/FoodName").Text(),
              "<b>Water</b>\n<size=10>+3 " + hunger + cost + icon("happiness") + cost + icon("energy") + " </size>");
    // Apple has a price, so its card ends after the hunger it gives.
    EXPECT_EQ(game.At("%Food:Apple/FoodName").Text(), "<b>Apple</b>\n<size=10>+8 " + hunger + " </size>");
}

// ---- Sleeping ----

struct SleepCase {
    const char* name;
    std::vector<std::string> saved;
    int energy, hunger;
    bool refused;
};

TEST(SleepTest, RestsUnlessExactlyRested) {
    // A sleep adds 20 energy and takes 5 hunger: 0 and 50 become 20 and 45, while 90 stops at 100
    // and a hunger of 3 stops at 0. It is refused only when energy equals the maximum, so 120 over
    // 100 still sleeps, comes down to 100 and costs the 5 hunger.
    const SleepCase cases[] = {
        {"rested", {}, 100, 100, true},
        {"rested at a raised maximum", {"energy int 150", "max_energy int 150"}, 150, 100, true},
        {"exhausted", {"energy int 0", "hunger int 50"}, 20, 45, false},
        {"almost rested: up to the maximum only", {"energy int 90"}, 100, 95, false},
        {"hunger never below zero", {"energy int 50", "hunger int 3"}, 70, 0, false},
        {"above the maximum is not rested", {"energy int 120"}, 100, 95, false},
        {"a raised maximum", {"max_energy int 150"}, 120, 95, false},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerGame game;
        game.Load(c.saved);
        game.First<NeedsController>().Sleep();
        EXPECT_EQ(game.NeedBar("energy")._value, c.energy);
        EXPECT_EQ(game.NeedBar("hunger")._value, c.hunger);
        EXPECT_EQ(game.Store().GetInt("energy", 100), c.energy);
        EXPECT_EQ(game.Store().GetInt("hunger", 100), c.hunger);
        // The error window must be open for a refusal and closed for a sleep, so one comparison
        // covers both outcomes.
        EXPECT_EQ(game.At("@errorObject").ActiveSelf(), c.refused);
        if (c.refused) {
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("NotTired_LN"));
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
        } else {
            EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
        }
    }
}

}  // namespace
}  // namespace lifelong
