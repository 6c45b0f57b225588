// What a press did, as the words shown over the pressed button: read from the tallies before
// and after, written in the device's number culture, and only for a press that changed something.
#include <gtest/gtest.h>

#include <string>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "core/PlayerTally.h"

namespace lifelong {
namespace {

using test::RunnerGame;

// This is U+2212 in UTF-8, not the ASCII hyphen that MoneyText writes before a debt, so an
// expected text typed with a plain "-" would not match.
const std::string kMinus = "\xE2\x88\x92";

// Reading the icon from the shipped catalogue keeps the expected texts right when a bar's icon is
// changed there.
std::string BarIcon(const char* bar) {
    return test::ShippedEntry("core/catalogue/bars.json", bar)["_icon"].get<std::string>();
}

TEST(PlayerTallyTest, ChangeSinceNamesEachChangeInTheDeviceCulture) {
    struct Case {
        const char* what;
        const char* culture;
        PlayerTally after;
        std::string text;
    };
    PlayerTally before;
    before.money = 3000;
    before.gems = 40;
    before.bars = {50, 50, 50};
    // Bars and icons pair up by position: going from 50, 50, 50 to 44, 50, 70 gives a loss of 6
    // for H, nothing for J and +20 for E.
    before.barIcons = {"H", "J", "E"};
    // Each case changes its own copy of `before`, so `before` has to be filled in completely
    // before the table is built.
    auto with = [&](auto change) {
        PlayerTally tally = before;
        change(tally);
        return tally;
    };
    // Adding 0.004 to 3000 does change the float, so that case shows that a tiny difference is
    // dropped, not that the tallies are equal.
    const Case cases[] = {
        {"nothing", "en-US", before, ""},
        {"less than a cent", "en-US", with([](PlayerTally& t) { t.money += 0.004f; }), ""},
        {"a price in thousands", "tr-TR", with([](PlayerTally& t) { t.money -= 1500; }), kMinus + "1.500 <sprite=1>"},
        {"millions", "en-US", with([](PlayerTally& t) { t.money += 2.5e6f; }), "+2.50M <sprite=1>"},
        {"gems", "en-US", with([](PlayerTally& t) { t.gems -= 12; }), kMinus + "12 <sprite=14>"},
        {"everything, in order", "en-US", with([](PlayerTally& t) {
             t.money += 55;
             t.gems += 1;
             t.xpEarned += 50;
             t.bars = {44, 50, 70};
         }),
         "+55 <sprite=1> +1 <sprite=14> +50 XP " + kMinus + "6 H +20 E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.after.ChangeSince(before, NumberCulture::FromTag(c.culture)), c.text);
    }
}

// The runner prints the effect of each click that changed what the player holds, and nothing
// for a refused action or a press that only opens a view.
TEST(PressEffectTest, AClickReportsWhatItChangedOnce) {
    const test::ContentJson& job = test::ShippedEntry("career/catalogue/jobs.json", "Dishwasher");
    const test::ContentJson& water = test::ShippedEntry("player/catalogue/foods.json", "Tap Water");
    // The one hunger cost is expected for all three bars, so the shift case also needs the job's
    // happiness and energy costs to equal it.
    const std::string cost = std::to_string(job["_hungerValue"].get<int>());
    struct Case {
        const char* what;
        std::vector<std::string> puts;
        const char* path;
        std::string printed;
    };
    // The salary goes through std::to_string, which adds no thousands separator, so the expected
    // text fits only pay below 1000. Hunger is set to 50 to leave room for the water; without that
    // the same click is refused and prints nothing.
    const Case cases[] = {
        {"a shift", {}, "%Job:Dishwasher/JobButton",
         "effect: +" + std::to_string(job["_salary"].get<int>()) + " <sprite=1> +50 XP " + kMinus + cost + " " +
             BarIcon("hunger") + " " + kMinus + cost + " " + BarIcon("happiness") + " " + kMinus + cost + " " +
             BarIcon("energy") + "\n"},
        {"free food", {"hunger int 50"}, "%Food:Tap Water/#2",
         "effect: +" + std::to_string(water["_foodHungerValue"].get<int>()) + " " + BarIcon("hunger") + " " + kMinus +
             "2 " + BarIcon("happiness") + " " + kMinus + "2 " + BarIcon("energy") + "\n"},
        {"refused: not hungry", {}, "%Food:Tap Water/#2", ""},
        {"a tab", {}, "HomeTab", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case keeps one press's changes out of the next.
        RunnerGame game;
        game.Load(c.puts);
        // The goto runs on its own, so the compared output is that of the click alone.
        game.Run(std::string("goto ") + c.path);
        EXPECT_EQ(game.Output(std::string("click ") + c.path), c.printed);
        EXPECT_FALSE(game.Host().TakeEffect()) << "taken by the runner already";
    }
}

}  // namespace
}  // namespace lifelong
