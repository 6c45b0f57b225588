// The game controller: start-up and saved-state defaults, the store wrappers, money and gems,
// the message pop-up, and panels, tabs and paused buttons.
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "platform/NumberCulture.h"
#include "core/Bar.h"
#include "player/LanguageManager.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

// ---- Start-up ----

TEST(GameStartTest, SavedStateLoadsTwoSecondsAfterStartNotBefore) {
    // The game is already running when the values are put, and they still count because the save
    // is read only at two seconds.
    RunnerGame game;
    game.Run("put money float 1234");
    game.Run("put gem int 7");
    game.Run("put hunger int 40");
    game.Run("put playerName string Ada");
    game.Wait(1.95);
    GameManager& manager = game.Manager();
    // Zero, not the default of 3,000, shows that nothing has been read yet, not even the defaults.
    // The bar's maximum of 0 and the empty labels say the same.
    EXPECT_EQ(manager.money, 0.0f);
    EXPECT_EQ(manager.gem, 0);
    EXPECT_EQ(game.NeedBar("hunger")._value, 0);
    EXPECT_EQ(game.NeedBar("hunger")._maxValue, 0);
    EXPECT_EQ(game.At("@moneyText").Text(), "");
    EXPECT_EQ(game.At("@playerNameText").Text(), "");

    // 1.95 and 0.05 seconds make exactly two, so the load has to fall in this last step.
    game.Wait(0.05);
    EXPECT_EQ(manager.money, 1234.0f);
    EXPECT_EQ(manager.gem, 7);
    EXPECT_EQ(game.NeedBar("hunger")._value, 40);
    EXPECT_EQ(game.At("@moneyText").Text(), "<sprite=1> 1,234");
    EXPECT_EQ(game.At("@gemText").Text(), "<sprite=14> 7");
    EXPECT_EQ(game.At("@playerNameText").Text(), "Ada");
}

// One saved value, written as key, type and value, and the label that would betray it if the game
// converted it instead of falling back.
struct MistypedCase {
    const char* put;       // a saved value of the wrong type
    const char* shownAt;   // the label that shows it
    const char* expected;  // the default it reads as
};

TEST(GameStartTest, SavedValueOfTheWrongTypeReadsAsTheDefault) {
    // Even a whole number is not converted: money saved as the int 5000 shows the default 3,000. A
    // bar falls back on its value or on its maximum, and both default to 100.
    const MistypedCase cases[] = {
        {"money string 5000", "@moneyText", "<sprite=1> 3,000"},
        {"money int 5000", "@moneyText", "<sprite=1> 3,000"},
        {"gem float 12", "@gemText", "<sprite=14> 0"},
        {"gem string 12", "@gemText", "<sprite=14> 0"},
        {"hunger float 50", "%Bar:hunger/BarValue", "100/100"},
        {"happiness string 50", "%Bar:happiness/BarValue", "100/100"},
        {"max_energy float 150", "%Bar:energy/BarValue", "100/100"},
        {"playerName int 5", "@playerNameText", "Unknown Player"},
        {"nationality float 1", "@nationalityText", ""},
    };
    for (const MistypedCase& c : cases) {
        SCOPED_TRACE(c.put);
        // Each case gets a new game, so a wrong value from one cannot remain in the store for the
        // next.
        RunnerGame game;
        game.Load({c.put});
        EXPECT_EQ(game.At(c.shownAt).Text(), c.expected);
    }
}

TEST(GameStartTest, HugeSavedBarValuesStopAtTheTopInsteadOfWrapping) {
    // Cut to 16 bits, these would become -32768, -25536, 0, -32768 and -1. They cover a wrap to a
    // negative number as well as one to an innocent-looking zero.
    const std::int32_t huge[] = {32768, 40000, 65536, 98304, INT32_MAX};
    for (std::int32_t saved : huge) {
        SCOPED_TRACE(saved);
        RunnerGame game;
        // One key feeds a bar's value and the other a bar's maximum, so both reads are tested. No
        // maximum is saved for hunger, yet its value is expected at 32767: the limit here is that
        // of the type, not the bar's own maximum.
        game.Load({"hunger int " + std::to_string(saved), "max_energy int " + std::to_string(saved)});
        EXPECT_EQ(game.NeedBar("hunger")._value, INT16_MAX);
        EXPECT_EQ(game.NeedBar("energy")._maxValue, INT16_MAX);
    }
}

// Turns the switch on in the layout's GameManager component, so it is already set when the game
// starts.
void WithDeleteSwitch(test::ContentFiles& files) {
    test::EditLayout(files, test::ComponentOfType("GameManager"),
                     [](test::ContentJson& manager) { manager["isDelete"] = true; });
}

TEST(GameStartTest, DeleteSwitchMakesEveryStartAFreshInstall) {
    // Unlike RunnerGame, this game waits for Start, which leaves room to fill the store first.
    // Turkish is the language it starts in, against the Russian written into the save below.
    CustomGame game(WithDeleteSwitch, "Turkish");
    // A save from before the start is gone by the time anything reads it.
    game.Store().SetFloat("money", 5);
    game.Store().SetString("systemLanguage", "Russian");
    game.Start();
    EXPECT_EQ(game.StoredString("systemLanguage"), "Turkish");
    EXPECT_EQ(NameOf(game.First<LanguageManager>().choosedLanguage()), "Turkish");

    // Three seconds take the game past its two-second load, so the load cannot overwrite the
    // values set next.
    game.Wait(3);
    game.Manager().SetMoney(10);
    game.Manager().SetGem(4);
    game.Store().SetString("playerName", "Ada");
    // No part of the game owns this key, so its disappearance shows that the whole store is
    // emptied and not just a list of known keys.
    game.Store().SetInt("anything else", 1);
    game.Reload();
    for (const char* key : {"money", "gem", "playerName", "anything else"}) {
        EXPECT_FALSE(game.Store().HasKey(key)) << key;
    }
    game.Wait(3);
    EXPECT_EQ(game.Manager().money, 3000.0f);
    EXPECT_EQ(game.Manager().gem, 0);
    EXPECT_TRUE(game.At("@startPanel").ActiveSelf());

    game.Manager().SetMoney(10);
    // The wipe must happen on a restart as well as on the reload tested above.
    game.Restart();
    game.Wait(3);
    EXPECT_EQ(game.Manager().money, 3000.0f);
    // The 3,000 is a default held in memory. Loading it does not write it to the store.
    EXPECT_FALSE(game.Store().HasKey("money"));
}

// ---- Store wrappers ----

TEST(StoreWrapperTest, EachTypeKeepsItsOwnValuesAndDefaults) {
    RunnerGame game;
    game.Load();
    GameManager& manager = game.Manager();
    manager.SaveInt("level", 7);
    manager.SaveFloat("salary", 2.5f);
    manager.SaveString("job", "Cook");
    EXPECT_EQ(manager.GetInt("level", -1), 7);
    EXPECT_EQ(manager.GetFloat("salary", -1), 2.5f);
    EXPECT_EQ(manager.GetString("job", "none"), "Cook");
    // Reading the store directly shows that the wrappers write there under the plain key and type,
    // and do not just remember their own values.
    EXPECT_EQ(game.StoredInt("level"), 7);
    EXPECT_EQ(game.StoredFloat("salary"), 2.5f);
    EXPECT_EQ(game.StoredString("job"), "Cook");

    // Another type's value, or none, reads as the caller's default.
    EXPECT_EQ(manager.GetInt("salary", -1), -1);
    EXPECT_EQ(manager.GetFloat("job", -1), -1.0f);
    // "level" exists as an int, so the caller's default here comes from the type not matching and
    // not from a missing key.
    EXPECT_EQ(manager.GetString("level", "none"), "none");
    EXPECT_EQ(manager.GetInt("missing", 42), 42);

    manager.DeleteKey("job");
    EXPECT_FALSE(game.Store().HasKey("job"));
    EXPECT_EQ(manager.GetString("job", "none"), "none");
    // Only the named key goes; its neighbours stay.
    EXPECT_TRUE(game.Store().HasKey("level"));
}

// ---- Money and gems ----

TEST(MoneyTest, SetMoneySavesShowsAndReturnsWithoutClamping) {
    // Negative amounts go through unchanged. What happens at the upper end is covered by the next
    // test.
    struct Case {
        float value;
        const char* shown;
    };
    // 1234.5 shows as 1,235, so a half rounds away from zero. Only a large positive amount is
    // shortened: 2,500,000 becomes 2.50M, but -2,000,000 keeps all its digits.
    const Case cases[] = {
        {0, "<sprite=1> 0"},          {-50, "<sprite=1> -50"},
        {1234.5f, "<sprite=1> 1,235"}, {2500000, "<sprite=1> 2.50M"},
        {-2000000, "<sprite=1> -2,000,000"},
    };
    RunnerGame game;
    game.Load();
    GameManager& manager = game.Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The same value must arrive in four places: the return value, the field, the store and
        // the label.
        EXPECT_EQ(manager.SetMoney(c.value), c.value);
        EXPECT_EQ(manager.money, c.value);
        EXPECT_EQ(game.StoredFloat("money"), c.value);
        EXPECT_EQ(game.At("@moneyText").Text(), c.shown);
    }
}

// Money is held whole: the smallest earning still counts at the most a player can hold, a sum
// past it stops there, and nothing makes it infinite or not a number.
TEST(MoneyTest, EveryEarningCountsUpToTheCeilingAndNoneMakesMoneyInfinite) {
    RunnerGame game;
    game.Load();
    GameManager& manager = game.Manager();
    // The earnings below add up to 26.5, so a start 1,000 under the ceiling leaves room for each
    // to count in full.
    const double nearTheTop = GameManager::kMostMoney - 1000;
    manager.SetMoney(nearTheTop);
    for (double earning : {1.0, 25.0, 0.5}) {
        const double before = manager.money;
        manager.SetMoney(manager.money + earning);
        // The difference is compared exactly, so money needs a type that can still hold a half at
        // this size.
        EXPECT_EQ(manager.money - before, earning);
    }
    manager.SetMoney(GameManager::kMostMoney * 4);
    EXPECT_EQ(manager.money, GameManager::kMostMoney);
    manager.SetMoney(std::numeric_limits<double>::infinity());
    EXPECT_EQ(manager.money, GameManager::kMostMoney);
    // Every ordered comparison with NaN is false, so a plain check against the ceiling would let
    // it through. Here money must stay at the ceiling it had reached.
    manager.SetMoney(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(manager.money, GameManager::kMostMoney);
    // The store keeps a float, with a smaller range than the double in memory, so the ceiling has
    // to be finite there too.
    EXPECT_TRUE(std::isfinite(game.StoredFloat("money")));
}

// A large sum survives a restart to the last coin, though "money" keeps the float older builds read.
TEST(MoneyTest, ALargeSumReadsBackExactlyAndAnOlderSaveReadsItsFloat) {
    RunnerGame game;
    game.Load();
    // A float cannot hold this sum: at this size floats lie 8 apart and the nearest is 123456792.
    // A double holds it exactly, quarter included, so the exact check after the reload fails if
    // only the float is read.
    const double sum = 123456789.25;
    game.Manager().SetMoney(sum);
    EXPECT_EQ(game.StoredFloat("money"), static_cast<float>(sum));
    game.Reload();
    game.Wait(3);
    EXPECT_EQ(game.Manager().money, sum);

    RunnerGame older;
    older.Store().SetFloat("money", 5e8f);
    older.Store().SetString("money_exact", "123.5");  // digits that disagree with the float: not trusted
    older.Reload();
    older.Wait(3);
    // 5e8 is a whole number that a float holds exactly, so it can be compared with the double
    // directly.
    EXPECT_EQ(older.Manager().money, 5e8);
}

// An older build could leave +inf or NaN in the save: it reads back as a sound amount, saved
// again at once, and the log says what happened.
TEST(MoneyTest, ASavedInfinityOrNotANumberReadsBackSoundAndLogged) {
    struct Case {
        float saved;
        double reads;
    };
    // Plus infinity becomes the most a player can hold. Minus infinity and NaN become 0, not the
    // default of 3,000 that a missing value gives.
    const Case cases[] = {
        {std::numeric_limits<float>::infinity(), GameManager::kMostMoney},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        RunnerGame game;
        game.Store().SetFloat("money", c.saved);
        // The value is written while a game runs, so a reload and a full load are needed before it
        // is read.
        game.Reload();
        game.Wait(3);
        EXPECT_EQ(game.Manager().money, c.reads);
        // The test never sets money itself, so a sound value in the store can only have been
        // written by the load.
        EXPECT_EQ(game.StoredFloat("money"), static_cast<float>(c.reads));
        const std::vector<std::string> log = game.LogLines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("the saved money was") != std::string::npos;
        }));
    }
}

TEST(MoneyTest, SetGemSavesShowsAndReturnsWithoutClamping) {
    struct Case {
        std::int32_t value;
        const char* shown;
    };
    // INT32_MIN has no positive counterpart in 32 bits, so a formatter that negated the number
    // before grouping its digits would overflow on it.
    const Case cases[] = {
        {0, "<sprite=14> 0"}, {-3, "<sprite=14> -3"}, {12345, "<sprite=14> 12,345"},
        {INT32_MIN, "<sprite=14> -2,147,483,648"},
    };
    RunnerGame game;
    game.Load();
    GameManager& manager = game.Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(manager.SetGem(c.value), c.value);
        EXPECT_EQ(manager.gem, c.value);
        EXPECT_EQ(game.StoredInt("gem"), c.value);
        EXPECT_EQ(game.At("@gemText").Text(), c.shown);
    }
}

TEST(MoneyTest, TooFewGemsIsAWarningThatChangesNothing) {
    // Nothing at all, and one gem short of the price of 10.
    const std::int32_t owned[] = {0, 9};
    for (std::int32_t gems : owned) {
        SCOPED_TRACE(gems);
        RunnerGame game;
        game.Load({"gem int " + std::to_string(gems)});
        GameManager& manager = game.Manager();
        manager.PurchaseMoney(10);
        EXPECT_EQ(manager.gem, gems);
        EXPECT_EQ(manager.money, 3000.0f);
        EXPECT_EQ(game.StoredInt("gem"), gems);
        // The 3,000 above is the unsaved default, so a missing key proves that the refused
        // exchange never wrote money.
        EXPECT_FALSE(game.Store().HasKey("money"));
        EXPECT_EQ(game.At("@gemText").Text(), "<sprite=14> " + std::to_string(gems));
        EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
        EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("HaveNotEnoughGem_LN"));
        EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Warning_LN"));
        EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.yellow);
        EXPECT_EQ(game.Sounds(), Sounds{"effects bad"});
    }
}

TEST(MoneyTest, GemsBuyTwentyMoneyEach) {
    struct Case {
        std::int32_t owned, spent, gemsLeft;
        float money;
        const char* exchange;
    };
    // No money is saved, so each case starts from 3,000. Spending 100 of 1,000 gems leaves 900 and
    // adds 100 x 20 = 2,000, which makes 5,000. The last row reaches an amount that the message
    // shortens to 1.00M.
    const Case cases[] = {
        {10, 10, 0, 3200, "<sprite=14> 10 <sprite=3> <sprite=1> 200"},
        {1000, 100, 900, 5000, "<sprite=14> 100 <sprite=3> <sprite=1> 2,000"},
        {60000, 50000, 10000, 1003000, "<sprite=14> 50,000 <sprite=3> <sprite=1> 1.00M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spent);
        RunnerGame game;
        game.Load({"gem int " + std::to_string(c.owned)});
        GameManager& manager = game.Manager();
        manager.PurchaseMoney(c.spent);
        EXPECT_EQ(manager.gem, c.gemsLeft);
        EXPECT_EQ(manager.money, c.money);
        EXPECT_EQ(game.StoredInt("gem"), c.gemsLeft);
        EXPECT_EQ(game.StoredFloat("money"), c.money);
        EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("YouBought_LN") + "\n" + c.exchange);
        EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Completed_LN"));
        EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.green);
        // The exchange is silent apart from its good news: no click of its own.
        EXPECT_EQ(game.Sounds(), Sounds{"effects good"});
    }
}

// One exchange button under one culture. The same text is expected twice, so the caption and the
// message must format their numbers alike.
struct OfferCase {
    const char* culture;
    const char* button;
    std::string offer;  // the button's caption, and what the message after the exchange repeats
};

TEST(MoneyTest, ExchangeOffersSayWhatTheirButtonPaysInThePlayersCulture) {
    // The two UTF-8 bytes of the no-break space, which some cultures put between thousands. An
    // ordinary space would look the same but fail the comparison.
    const std::string nbsp = "\xC2\xA0";
    const OfferCase cases[] = {
        {"en-US", "Exchange10", "<sprite=14> 10 <sprite=3> <sprite=1> 200"},
        {"en-US", "Exchange50", "<sprite=14> 50 <sprite=3> <sprite=1> 1,000"},
        {"en-US", "Exchange100", "<sprite=14> 100 <sprite=3> <sprite=1> 2,000"},
        {"tr-TR", "Exchange50", "<sprite=14> 50 <sprite=3> <sprite=1> 1.000"},
        {"ru-RU", "Exchange100", "<sprite=14> 100 <sprite=3> <sprite=1> 2" + nbsp + "000"},
        {"es-MX", "Exchange50", "<sprite=14> 50 <sprite=3> <sprite=1> 1,000"},
        {"pt-AO", "Exchange50", "<sprite=14> 50 <sprite=3> <sprite=1> 1" + nbsp + "000"},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.button);
        RunnerGame game;
        // The culture has to be in place before Load, because the captions are written during the
        // load.
        game.GetScreen().Platform().culture = NumberCulture::FromTag(c.culture);
        // 100 gems pay for the dearest of these offers, so no case ends in the warning about too
        // few gems.
        game.Load({"gem int 100"});
        const std::string button = c.button;
        EXPECT_EQ(game.At(button + "/Offer").Text(), c.offer);
        game.Click(">OpenPanel:ShopPanel");
        game.Click(button);
        EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("YouBought_LN") + "\n" + c.offer);
    }
}

TEST(MoneyTest, PriceCaptionsFollowTheAmountsTheirButtonsPass) {
    // The amount a button passes to its action: the first argument of its first call.
    const auto passing = [](int amount) {
        // The returned edit captures the amount by value, because it runs after this call has
        // ended.
        return [amount](test::ContentJson& button) { button["button"]["click"][0]["args"][0] = amount; };
    };
    CustomGame game([&](test::ContentFiles& files) {
        test::EditLayout(files, test::NamedObject("Exchange50"), passing(2500));
        test::EditLayout(files, test::NamedObject("XPBoosterButton"), passing(1500));
    });
    game.Start();
    // The captions start empty and are filled by the load, so they cannot be texts fixed in the
    // layout.
    EXPECT_EQ(game.At("Exchange50/Offer").Text(), "");
    EXPECT_EQ(game.At("BoosterPrice").Text(), "");
    game.Wait(2);
    // 2,500 gems at 20 each give 50,000. Exchange10 was not edited and keeps its own offer, so
    // each caption follows its own button.
    EXPECT_EQ(game.At("Exchange50/Offer").Text(), "<sprite=14> 2,500 <sprite=3> <sprite=1> 50,000");
    EXPECT_EQ(game.At("Exchange10/Offer").Text(), "<sprite=14> 10 <sprite=3> <sprite=1> 200");
    EXPECT_EQ(game.At("BoosterPrice").Text(), "<sprite=14> 1,500");
}

// ---- Messages ----

struct MessageCase {
    const char* name;
    // No header and an empty header are different things: the first brings up the default warning,
    // the second is shown as it is, empty.
    std::optional<std::string> header;
    // A function and not a value, because the colours are read from the manager, and each case
    // starts a game with a manager of its own.
    std::function<std::optional<Color>(const GameManager&)> color;
    std::function<Color(const GameManager&)> shownColor;
    std::string shownHeader;
    const char* sound;
};

TEST(MessageTest, HeaderColourAndSoundFollowTheGivenColour) {
    const auto none = [](const GameManager&) -> std::optional<Color> { return std::nullopt; };
    const auto green = [](const GameManager& m) { return m.green; };
    const auto red = [](const GameManager& m) { return m.red; };
    const auto yellow = [](const GameManager& m) { return m.yellow; };
    const auto pink = [](const GameManager& m) { return m.pink; };
    // The same green with half its opacity. It is shown as given but gets the bad sound, so alpha
    // counts when a colour is compared with green.
    const auto paleGreen = [](const GameManager& m) { return Color{m.green.r, m.green.g, m.green.b, 128}; };
    const std::string warning = test::MessageText("Warning_LN");
    // Header and colour fall back separately: a missing header reads as the warning whatever the
    // colour, and a missing colour becomes yellow. The sound looks only at the colour, and only
    // the exact green sounds good.
    const MessageCase cases[] = {
        {"no header, no colour", std::nullopt, none, yellow, warning, "effects bad"},
        {"green", "Done", green, green, "Done", "effects good"},
        {"red", "Oh no", red, red, "Oh no", "effects bad"},
        {"yellow given", std::nullopt, yellow, yellow, warning, "effects bad"},
        {"another colour", "Hm", pink, pink, "Hm", "effects bad"},
        {"green of another alpha", std::nullopt, paleGreen, paleGreen, warning, "effects bad"},
        {"empty header", std::string(), green, green, "", "effects good"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerGame game;
        game.Load();
        GameManager& manager = game.Manager();
        manager.Message("Body <b>text</b>", c.header, c.color(manager));
        EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
        EXPECT_EQ(game.At("@errorMessage").Text(), "Body <b>text</b>");
        EXPECT_EQ(game.At("@errorHeader").Text(), c.shownHeader);
        EXPECT_EQ(game.At("@errorHeaderColor").image->color, c.shownColor(manager));
        EXPECT_EQ(game.Sounds(), Sounds{c.sound});
    }
}

TEST(MessageTest, DefaultHeaderSpeaksTheCurrentLanguage) {
    RunnerGame game;
    game.Load();
    // The language changes after the load, so the default header has to be looked up when the
    // message is shown and not kept from the start.
    game.First<LanguageManager>().ChooseLanguage("Turkish");
    game.Manager().Message("x");
    EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Warning_LN", "tr"));
}

TEST(MessageTest, NewMessageReplacesAnOpenOne) {
    RunnerGame game;
    game.Load();
    GameManager& manager = game.Manager();
    // The first message sets both a header and a colour. The second gives neither and must get the
    // defaults, not what the first left behind.
    manager.Message("first", "First header", manager.green);
    manager.Message("second");
    EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
    EXPECT_EQ(game.At("@errorMessage").Text(), "second");
    EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Warning_LN"));
    EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.yellow);
    EXPECT_EQ(game.Sounds(), (Sounds{"effects good", "effects bad"}));
}

// ---- Panels, tabs and paused buttons ----

TEST(PanelTest, OpenPanelHidesOnlyThePanelItOpenedBefore) {
    RunnerGame game;
    // Reading the sounds also clears them, so this drops whatever was played at the start and the
    // checks below see only their own.
    game.Sounds();
    GameManager& manager = game.Manager();
    SceneObject& home = game.At("HomePanel");
    SceneObject& shop = game.At("ShopPanel");
    SceneObject& food = game.At("FoodPanel");
    ASSERT_TRUE(home.ActiveSelf());

    // Before the loading screen opens the home panel, nothing is remembered to hide.
    manager.OpenPanel(&shop);
    EXPECT_TRUE(home.ActiveSelf());
    EXPECT_TRUE(shop.ActiveSelf());
    EXPECT_EQ(game.Sounds(), Sounds{"effects click"});

    // Only the shop is hidden, being the panel opened last. Home was never opened through
    // OpenPanel in this game, so it stays.
    manager.OpenPanel(&food);
    EXPECT_FALSE(shop.ActiveSelf());
    EXPECT_TRUE(food.ActiveSelf());
    EXPECT_TRUE(home.ActiveSelf());

    // Opening the panel that is already open must leave it visible, so the old panel has to be
    // hidden before the new one is shown. In the other order it would hide itself.
    manager.OpenPanel(&food);
    EXPECT_TRUE(food.ActiveSelf());
    EXPECT_EQ(manager.visiblePanel, &food);
    EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects click"}));
}

TEST(PanelTest, LoadingScreenOpensHomeWithoutAClickAndTheFirstTabPressHidesIt) {
    RunnerGame game;
    // The second round repeats the checks after a reload, when a panel remembered from the first
    // round must not get in the way.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "start" : "reload");
        if (run == 1) game.Reload();
        game.Wait(3);
        for (const std::string& sound : game.Sounds()) EXPECT_NE(sound, "effects click");
        // The manager and panel are looked up again in each round, because a reload rebuilds the
        // objects and older references would point at the previous ones.
        GameManager& manager = game.Manager();
        SceneObject& home = game.At("HomePanel");
        EXPECT_EQ(manager.visiblePanel, &home);
        EXPECT_EQ(game.At("HomeTabImage").image->color, manager.pink);

        game.Click(">OpenPanel:ShopPanel");
        EXPECT_FALSE(home.ActiveSelf());
        EXPECT_TRUE(game.At("ShopPanel").ActiveSelf());
        EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
    }
}

// The loading screen is the game's own two-second load and no more: it goes in the frame the
// saved game is read (the level shown), not a moment before or after.
TEST(PanelTest, LoadingScreenGoesInTheFrameTheGameLoads) {
    RunnerGame game;
    // The screen is looked up by name at each call and no reference is kept, since the object is
    // expected to disappear.
    const auto loading = [&game] { return game.GetScreen().Find("LoadingScreen") != nullptr; };
    // The level label is empty until the save is read, so its first text marks the frame of the
    // load.
    const auto levelShown = [&game] { return !game.At("LevelText").Text().empty(); };
    game.Wait(1.9);
    EXPECT_TRUE(loading());
    EXPECT_FALSE(levelShown());
    game.Wait(0.1);
    EXPECT_FALSE(loading());
    EXPECT_TRUE(levelShown());
}

TEST(PanelTest, TabSelectedTintsTheNewTabAndTheOldOneBackToOpaqueWhite) {
    RunnerGame game;
    game.Load();
    GameManager& manager = game.Manager();
    SceneObject& food = game.At("FoodTabImage");
    SceneObject& shop = game.At("ShopTabImage");
    // A tint the tab had of its own is not what it goes back to.
    food.SetColor(Color{10, 20, 30, 40});
    manager.TabSelected(&food);
    EXPECT_EQ(food.image->color, manager.pink);
    manager.TabSelected(&shop);
    EXPECT_EQ(shop.image->color, manager.pink);
    EXPECT_EQ(food.image->color, (Color{255, 255, 255, 255}));
    // The loading screen's home tab was deselected on the first change.
    EXPECT_EQ(game.At("HomeTabImage").image->color, Color::White());
}

// Whether an image in `object` or below it wears `tint`.
bool WearsTint(const SceneObject& object, const Color& tint) {
    // An object without an image is passed over, and the search goes on below it. The tinted image
    // may therefore sit at any depth inside a tab.
    if (object.image && object.image->color == tint) return true;
    for (const auto& child : object.Children()) {
        if (WearsTint(*child, tint)) return true;
    }
    return false;
}

TEST(PanelTest, EveryTabOpensOnePanelAndTintsOnlyItsOwnImage) {
    RunnerGame game;
    game.Load();
    const SceneObject& tabs = game.At("Tabs");
    const SceneObject& panels = game.At("Panels");
    // With a single tab, the check that the others lose their tint would have nothing to look at.
    ASSERT_GT(tabs.Children().size(), 1u);
    for (const auto& pressed : tabs.Children()) {
        SCOPED_TRACE(pressed->Name());
        ASSERT_TRUE(game.Host().Click(*pressed));
        int open = 0;
        // Counting the open panels catches both a tab that opens nothing and one that leaves the
        // previous panel showing.
        for (const auto& panel : panels.Children()) open += panel->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(open, 1);
        for (const auto& tab : tabs.Children()) {
            // The two sides must agree for every tab: the pressed one wears the tint and each
            // other one does not, including the tab pressed the round before.
            EXPECT_EQ(WearsTint(*tab, game.Manager().pink), tab == pressed) << tab->Name();
        }
    }
}

TEST(PanelTest, PausedButtonWakesExactlyTenSecondsLater) {
    RunnerGame game;
    game.Load();
    SceneObject& sleep = game.At("SleepButton");
    // The test disables the button itself; ActiveButton is asked only for the wake-up ten seconds
    // later.
    sleep.SetInteractable(false);
    game.Manager().ActiveButton(&sleep, 10);
    game.Wait(9.95);
    EXPECT_FALSE(sleep.button->interactable);
    game.Wait(0.05);
    EXPECT_TRUE(sleep.button->interactable);
}

TEST(PanelTest, ReloadDropsAPausedButtonsWakeUp) {
    RunnerGame game;
    game.Load();
    game.At("SleepButton").SetInteractable(false);
    game.Manager().ActiveButton(&game.At("SleepButton"), 10);
    game.Wait(5);
    game.Reload();
    // The reload builds a new button, so it is fetched again and disabled anew before the wait.
    SceneObject& rebuilt = game.At("SleepButton");
    rebuilt.SetInteractable(false);
    // Five seconds before the reload and six after make eleven, so a ten-second wake-up that
    // survived the reload would have enabled the button by now.
    game.Wait(6);
    EXPECT_FALSE(rebuilt.button->interactable);
}

}  // namespace
}  // namespace lifelong
