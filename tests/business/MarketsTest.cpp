// Shares and coins: the price step with its floor, its cap and its arrow, the first price of a
// new row, trades of a typed amount at the current price and their refusals, typed text that is
// not an amount, the running total, the chart of recent prices, saved values that are out of
// range, and content whose names would share a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "core/GameManager.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

constexpr const char* kStocks = "business/catalogue/stocks.json";
constexpr const char* kCoins = "business/catalogue/cryptocurrencies.json";

// A share or a coin: its catalogue, the runner's name of its kind and its row's child names.
struct Kind {
    const char* catalogue;
    const char* type;
    const char* amountField;
    const char* buyButton;
    const char* sellButton;
    const char* nameLabel;
    const char* priceLabel;
    const char* arrow;
};
constexpr Kind kShare{kStocks,      "CompanyStock", "CompanyValue", "BuyStock",
                      "SellStock",  "CompanyName",  "CompanyPrice", "CompanyArrow"};
constexpr Kind kCoin{kCoins,      "Cryptocurrency", "CryptoValue", "BuyCrypto",
                     "SellCrypto", "CryptoName",     "CryptoPrice", "CryptoArrow"};

std::string FirstName(const Kind& kind) { return test::EntryNames(kind.catalogue).at(0); }
std::string RowOf(const Kind& kind, const std::string& name) { return "%" + std::string(kind.type) + ":" + name; }
std::string RowOf(const Kind& kind) { return RowOf(kind, FirstName(kind)); }

MarketEntry& EntryOf(test::TestGame& game, const Kind& kind, const std::string& name) {
    SceneObject& row = game.At(RowOf(kind, name));
    if (kind.type == kShare.type) return *row.GetComponent<CompanyStock>();
    return *row.GetComponent<Cryptocurrency>();
}
MarketEntry& EntryOf(test::TestGame& game, const Kind& kind) { return EntryOf(game, kind, FirstName(kind)); }

// A seed whose first draw of the row's own stream ("CompanyStock:<name>") in [low, high) is
// `wanted`: seeding the game's random numbers with it makes the row's next price step that step.
std::uint64_t SeedDrawing(const MarketEntry& entry, int low, int high, int wanted) {
    const std::string stream = std::string(entry.TypeName()) + ":" + entry.ContentName();
    for (std::uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.Stream(stream).Range(low, high) == wanted) return seed;
    }
}

// The next step of `entry` is `step`.
void ForceStep(test::TestGame& game, const MarketEntry& entry, int step) {
    game.Host().Platform().random->Seed(SeedDrawing(entry, entry.Rules().stepLow, entry.Rules().stepHigh, step));
}

// Saved values for the next load, each as key and value.
using Saved = std::vector<std::pair<std::string, StoredValue>>;

// The shipped game loaded on `saved`, on the market section, with the sounds so far forgotten.
void OpenMarkets(RunnerGame& game, const Saved& saved = {}) {
    for (const auto& [key, value] : saved) {
        if (auto* number = std::get_if<std::int32_t>(&value)) game.Store().SetInt(key, *number);
        else if (auto* real = std::get_if<float>(&value)) game.Store().SetFloat(key, *real);
        else game.Store().SetString(key, std::get<std::string>(value));
    }
    if (!saved.empty()) game.Reload();  // so even the first loads read them
    game.Load();
    game.Run("goto " + RowOf(kShare) + "/" + kShare.buyButton);
    game.Sounds();
}

void Type(test::TestGame& game, const std::string& path, const std::string& text) {
    ASSERT_TRUE(game.Host().EndEdit(game.At(path), text)) << path;
}

std::string Shown(test::TestGame& game, const std::string& path) { return game.At(path).Text(); }

std::string Warning() { return test::MessageText("PleaseEnterValue_LN"); }
std::string WarningHeader() { return test::MessageText("InvalidValue_LN"); }

// ---- the price step ----

TEST(MarketPriceStepTest, StopsAtTheFloorAndTheTopAndTurnsTheArrowByTheStep) {
    struct Case {
        Kind kind;
        std::int16_t price;
        int step;
        std::int16_t after;
    };
    const Case cases[] = {
        {kShare, 14, -10, 10},  // not 4
        {kShare, 10, -3, 10},   // already at the floor, still a fall
        {kShare, 11, -1, 10},
        {kShare, 2500, 9, 2509},
        {kShare, 2500, 0, 2500},  // no change reads as a rise
        {kCoin, 7, -5, 5},
        {kCoin, 6, 4, 10},
        {kCoin, 900, -5, 895},
        // The top of 16 bits: the price stops there instead of wrapping to a negative.
        {kShare, 32765, 9, 32767},
        {kShare, 32767, 9, 32767},
        {kCoin, 32767, 4, 32767},
        {kCoin, 32767, -5, 32762},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.type) + " at " + std::to_string(c.price) + " drawing " + std::to_string(c.step));
        RunnerGame game;
        OpenMarkets(game);
        MarketEntry& entry = EntryOf(game, c.kind);
        entry._value = c.price;
        ForceStep(game, entry, c.step);

        entry.Exchange();
        EXPECT_EQ(entry._exchange, c.step);
        EXPECT_EQ(entry._value, c.after);
        EXPECT_EQ(game.StoredInt(entry._name), c.after);
        EXPECT_EQ(Shown(game, RowOf(c.kind) + "/" + c.kind.priceLabel), game.Manager().MoneyFormat(c.after));
        const SceneObject& arrow = game.At(RowOf(c.kind) + "/" + c.kind.arrow);
        EXPECT_EQ(arrow.image->color, c.step < 0 ? game.Manager().red : game.Manager().green);
        EXPECT_EQ(arrow.image->rotation, c.step < 0 ? 0.f : 180.f);
    }
}

TEST(MarketPriceStepTest, ANewRowStartsInItsRangeAndItsFirstStepRightAfterLoadingIsSaved) {
    struct Case {
        Kind kind;
        int low, high;  // the first price, in [low, high)
        int lowest;
    };
    for (const Case& c : {Case{kShare, 1000, 5000, 10}, Case{kCoin, 500, 1000, 5}}) {
        SCOPED_TRACE(c.kind.type);
        RunnerGame game;
        game.Load();
        for (const std::string& name : test::EntryNames(c.kind.catalogue)) {
            SCOPED_TRACE(name);
            const MarketEntry& entry = EntryOf(game, c.kind, name);
            const int first = entry._value - entry._exchange;
            EXPECT_GE(first, c.low);
            EXPECT_LT(first, c.high);
            EXPECT_EQ(game.StoredInt(name), entry._value);
            EXPECT_EQ(entry.RecentPrices(), std::vector<float>{static_cast<float>(entry._value)});
            EXPECT_FALSE(game.Store().HasKey(name + "_stock"));  // written by trades only
        }
    }
}

TEST(MarketPriceStepTest, StepsEveryFiveSecondsAndARestartGoesOnFromTheSavedPrice) {
    RunnerGame game;
    OpenMarkets(game, {{FirstName(kCoin), std::int32_t{700}}});
    MarketEntry* coin = &EntryOf(game, kCoin);
    ASSERT_EQ(coin->RecentPrices().size(), 1u);
    EXPECT_EQ(coin->_value - coin->_exchange, 700);  // the saved price took its first step at once
    // From just after a step: none for 5 s, then the next.
    const std::size_t steps = coin->RecentPrices().size();
    for (int frame = 0; frame < 200 && coin->RecentPrices().size() == steps; ++frame) game.Wait(0.05);
    ASSERT_EQ(coin->RecentPrices().size(), 2u);
    const std::int16_t before = coin->_value;
    game.Wait(4.9);
    EXPECT_EQ(coin->_value, before);
    EXPECT_EQ(coin->RecentPrices().size(), 2u);
    game.Wait(0.1);
    ASSERT_EQ(coin->RecentPrices().size(), 3u);
    EXPECT_EQ(coin->RecentPrices().back(), coin->_value);
    EXPECT_EQ(coin->_value - coin->_exchange, before);
    EXPECT_EQ(game.StoredInt(FirstName(kCoin)), coin->_value);

    const std::int16_t saved = coin->_value;
    game.Run("restart");
    game.Wait(3);
    coin = &EntryOf(game, kCoin);
    EXPECT_EQ(coin->_value - coin->_exchange, saved);
    EXPECT_EQ(coin->RecentPrices().size(), 1u);  // the chart is of this run only
}

TEST(MarketPriceStepTest, TheChartKeepsTheLatestSixtyPricesOldestFirst) {
    RunnerGame game;
    OpenMarkets(game);
    const MarketEntry& share = EntryOf(game, kShare);
    std::vector<float> saved{static_cast<float>(game.StoredInt(share._name))};
    for (int step = 0; step < 64; ++step) {
        game.Wait(MarketEntry::kStepSeconds);
        saved.push_back(static_cast<float>(game.StoredInt(share._name)));
    }
    const std::vector<float> latest(saved.end() - 60, saved.end());
    EXPECT_EQ(share.RecentPrices(), latest);
    const SceneObject& chart = game.At(RowOf(kShare) + "/PriceChart");
    EXPECT_EQ(chart.chart->points, latest);
}

// Saved values the game never writes (an older save, a hand-edited one) are brought back within
// the rules instead of breaking them.
TEST(MarketPriceStepTest, ASavedValueOutOfRangeComesBackWithinTheRules) {
    struct Case {
        Kind kind;
        std::string key;
        StoredValue saved;
        int priceAtLoad;   // 0: a fresh price in the range
        std::int32_t held;
    };
    const std::string share = FirstName(kShare);
    const std::string coin = FirstName(kCoin);
    const Case cases[] = {
        {kShare, share, std::int32_t{3}, 10, 0},
        {kShare, share, std::int32_t{-70000}, 10, 0},
        {kShare, share, std::int32_t{99999}, 32767, 0},
        {kCoin, coin, std::int32_t{1}, 5, 0},
        {kCoin, coin, std::string("cheap"), 0, 0},
        {kCoin, coin, 700.5f, 0, 0},
        {kShare, share + "_stock", std::int32_t{-5}, 0, 0},
        {kCoin, coin + "_stock", std::int32_t{2147483647}, 0, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RunnerGame game;
        OpenMarkets(game, {{c.key, c.saved}});
        const MarketEntry& entry = EntryOf(game, c.kind);
        if (c.priceAtLoad == 0) {
            const int atLoad = entry._value - entry._exchange;
            EXPECT_GE(atLoad, c.kind.type == kShare.type ? 1000 : 500);
            EXPECT_LT(atLoad, c.kind.type == kShare.type ? 5000 : 1000);
        } else {
            // The first step at load moved the price brought within the rules.
            const int lowest = c.kind.type == kShare.type ? 10 : 5;
            EXPECT_EQ(entry._value, std::clamp(c.priceAtLoad + entry._exchange, lowest, 32767));
        }
        EXPECT_GE(entry._value, entry.Rules().lowestPrice);
        EXPECT_EQ(entry._stock, c.held);
    }
}

// ---- trades ----

// A row of `kind` at `price` with `held` units and `money`, on the market section.
struct TradeSetup {
    Kind kind;
    std::int16_t price;
    std::int32_t held;
    float money;
};

MarketEntry& SetUpTrade(RunnerGame& game, const TradeSetup& setup) {
    const std::string name = FirstName(setup.kind);
    OpenMarkets(game, {{"money", setup.money}, {name + "_stock", setup.held}});
    MarketEntry& entry = EntryOf(game, setup.kind);
    entry._value = setup.price;  // the price of the moment of the click
    return entry;
}

TEST(MarketTradeTest, BuysAndSellsTheTypedAmountAtTheCurrentPrice) {
    struct Case {
        TradeSetup setup;
        bool buy;
        std::string typed;
        float moneyAfter;
        std::int32_t heldAfter;
    };
    const Case cases[] = {
        {{kShare, 2500, 0, 7500.f}, true, "3", 0.f, 3},  // exactly enough
        {{kShare, 2500, 2, 10000.f}, true, " 4 ", 0.f, 6},
        {{kCoin, 5, 0, 100.f}, true, "+20", 0.f, 20},
        {{kShare, 2500, 3, 0.f}, false, "3", 7500.f, 0},  // selling all
        {{kCoin, 880, 10, 20.f}, false, "4", 3540.f, 6},
        // The dearest trade there is: both factors at the top of 16 bits, the cost still in 32.
        {{kShare, 32767, 0, 1073676289.f}, true, "32767", 0.f, 32767},
        {{kCoin, 32767, 40000, 0.f}, false, "32767", 1073676289.f, 40000 - 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setup.kind.type) + (c.buy ? " buys " : " sells ") + c.typed);
        RunnerGame game;
        MarketEntry& entry = SetUpTrade(game, c.setup);
        const std::string row = RowOf(c.setup.kind);
        Type(game, row + "/" + c.setup.kind.amountField, c.typed);
        game.Click(row + "/" + (c.buy ? c.setup.kind.buyButton : c.setup.kind.sellButton));

        EXPECT_EQ(game.Manager().money, c.moneyAfter);
        EXPECT_EQ(game.StoredFloat("money"), c.moneyAfter);
        EXPECT_EQ(entry._stock, c.heldAfter);
        EXPECT_EQ(game.StoredInt(entry._name + "_stock"), c.heldAfter);
        EXPECT_EQ(Shown(game, row + "/" + c.setup.kind.nameLabel),
                  entry._name + "<color=#0E9C15> (" + std::to_string(c.heldAfter) + ")</color>");
        EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
        EXPECT_EQ(game.Sounds(), (Sounds{"effects click"}));
    }
}

TEST(MarketTradeTest, RefusesWhatCannotBeTradedWithTheWarningAndChangesNothing) {
    struct Case {
        const char* why;
        TradeSetup setup;
        bool buy;
        std::string typed;
    };
    const Case cases[] = {
        {"one more than held", {kShare, 2500, 3, 0.f}, false, "4"},
        {"none held", {kCoin, 500, 0, 0.f}, false, "1"},
        {"a penny short", {kShare, 2500, 0, 7499.99f}, true, "3"},
        {"zero", {kShare, 2500, 0, 9000.f}, true, "0"},
        {"zero to sell", {kCoin, 500, 5, 0.f}, false, "0"},
        {"negative", {kShare, 2500, 5, 9000.f}, true, "-1"},
        {"the lowest number", {kCoin, 500, 5, 9000.f}, false, "-32768"},
        // Holdings past 32 bits would wrap to a debt.
        {"past the most units", {kCoin, 5, 2147483640, 9000.f}, true, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RunnerGame game;
        MarketEntry& entry = SetUpTrade(game, c.setup);
        const std::string row = RowOf(c.setup.kind);
        const float money = game.Manager().money;
        Type(game, row + "/" + c.setup.kind.amountField, c.typed);
        game.Click(row + "/" + (c.buy ? c.setup.kind.buyButton : c.setup.kind.sellButton));

        EXPECT_EQ(game.Manager().money, money);
        EXPECT_EQ(entry._stock, c.setup.held);
        EXPECT_EQ(game.StoredInt(entry._name + "_stock"), c.setup.held);
        EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
        EXPECT_EQ(Shown(game, "@errorMessage"), Warning());
        EXPECT_EQ(Shown(game, "@errorHeader"), WarningHeader());
        EXPECT_EQ(game.At("@errorHeaderColor").image->color, game.Manager().yellow);
        EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
    }
}

// Nothing typed, or text that is not a whole number in 16 bits: no sound, no message, no change,
// and the total keeps what it showed.
TEST(MarketTradeTest, TextThatIsNotAnAmountDoesNothing) {
    const std::string kTexts[] = {"", "1,000", "1.5", "<b>1</b>", "abc", "32768", "-32769", "1e3", "   ", "٣"};
    for (const Kind& kind : {kShare, kCoin}) {
        for (const std::string& typed : kTexts) {
            SCOPED_TRACE(std::string(kind.type) + " \"" + typed + "\"");
            RunnerGame game;
            MarketEntry& entry = SetUpTrade(game, {kind, 100, 5, 9000.f});
            const std::string row = RowOf(kind);
            Type(game, row + "/" + kind.amountField, "2");
            const std::string total = Shown(game, row + "/TempPrice");
            Type(game, row + "/" + kind.amountField, typed);
            EXPECT_EQ(Shown(game, row + "/TempPrice"), typed.empty() ? "" : total);
            game.Click(row + "/" + kind.buyButton);
            game.Click(row + "/" + kind.sellButton);

            EXPECT_EQ(game.Manager().money, 9000.f);
            EXPECT_EQ(entry._stock, 5);
            EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
            EXPECT_TRUE(game.Sounds().empty());
        }
    }
}

// The total is the typed amount at the price of the moment, from the end of the edit and at
// every step of the price after it; an emptied field shows none, whatever the price does.
TEST(MarketTradeTest, TheTotalFollowsThePriceOfTheTypedAmount) {
    for (const Kind& kind : {kShare, kCoin}) {
        SCOPED_TRACE(kind.type);
        RunnerGame game;
        MarketEntry& entry = SetUpTrade(game, {kind, 2500, 0, 0.f});
        const std::string row = RowOf(kind);
        Type(game, row + "/" + kind.amountField, "3");
        EXPECT_EQ(Shown(game, row + "/TempPrice"), game.Manager().MoneyFormat(7500));
        Type(game, row + "/" + kind.amountField, "-2");
        EXPECT_EQ(Shown(game, row + "/TempPrice"), game.Manager().MoneyFormat(-5000));
        std::vector<int> prices;
        for (int step = 0; step < 5; ++step) {
            game.Wait(MarketEntry::kStepSeconds);
            prices.push_back(entry._value);
            EXPECT_EQ(Shown(game, row + "/TempPrice"), game.Manager().MoneyFormat(-2.f * entry._value)) << "at " << entry._value;
        }
        EXPECT_NE(prices, std::vector<int>(prices.size(), 2500)) << "the price never moved";
        Type(game, row + "/" + kind.amountField, "");
        game.Wait(MarketEntry::kStepSeconds);
        EXPECT_EQ(Shown(game, row + "/TempPrice"), "");
    }
}

TEST(MarketTradeTest, AShareShowsItsNameInTheLanguageAndACoinItsOwnName) {
    for (const char* code : {"en", "tr", "ru"}) {
        SCOPED_TRACE(code);
        RunnerGame game;
        std::string language = "English";
        for (const LanguageRow& row : kLanguages) {
            if (row.code == code) language = std::string(row.name);
        }
        OpenMarkets(game, {{"systemLanguage", language}, {FirstName(kShare) + "_stock", std::int32_t{12}}});
        EXPECT_EQ(Shown(game, RowOf(kShare) + "/" + kShare.nameLabel),
                  test::EntryText(kStocks, FirstName(kShare), code) + "<color=#0E9C15> (12)</color>");
        EXPECT_EQ(Shown(game, RowOf(kCoin) + "/" + kCoin.nameLabel), FirstName(kCoin) + "<color=#0E9C15> (0)</color>");
    }
}

// ---- content whose names would share a key ----

struct ContentMistake {
    const char* name;
    std::function<void(test::ContentFiles&)> edit;
    std::string entry;
    std::string other;  // what the problem must name besides the entry
};

void PrintTo(const ContentMistake& c, std::ostream* out) { *out << c.name; }

class MarketsContentTest : public ::testing::TestWithParam<ContentMistake> {};

TEST_P(MarketsContentTest, StopsTheLoadNamingTheEntry) {
    const ContentMistake& c = GetParam();
    CustomGame game(c.edit);
    const auto error = game.TryStart();
    ASSERT_TRUE(error.has_value()) << "the content was taken";
    EXPECT_TRUE(error->file == kStocks || error->file == kCoins) << error->Message();
    EXPECT_EQ(error->entry, c.entry) << error->Message();
    EXPECT_EQ(error->field, "_name") << error->Message();
    EXPECT_NE(error->problem.find(c.other), std::string::npos) << error->Message();
}

std::function<void(test::ContentFiles&)> Rename(const Kind& kind, int index, std::string name) {
    return [&kind, index, name](test::ContentFiles& files) {
        test::SetEntryField(files, kind.catalogue, test::EntryNames(kind.catalogue).at(index), "_name", name);
    };
}

std::string ShareNamed(int index) { return test::EntryNames(kStocks).at(index); }

INSTANTIATE_TEST_SUITE_P(
    Cases, MarketsContentTest,
    ::testing::Values(
        ContentMistake{"TwoSharesOfOneName", Rename(kShare, 1, ShareNamed(0)), ShareNamed(0), "CompanyStock"},
        ContentMistake{"ACoinNamedLikeAShare", Rename(kCoin, 0, ShareNamed(0)), ShareNamed(0), "\""},
        ContentMistake{"ACoinNamedLikeASharesHoldings", Rename(kCoin, 0, ShareNamed(0) + "_stock"),
                       ShareNamed(0) + "_stock", "CompanyStock \"" + ShareNamed(0) + "\""},
        ContentMistake{"TheMoneysKey", Rename(kShare, 1, "money"), "money", "\"money\" (core's float)"},
        ContentMistake{"AHousesKey", Rename(kCoin, 1, "Castle"), "Castle", "House \"Castle\""},
        ContentMistake{"ASkillsLevel", Rename(kShare, 1, "Cooking_value"), "Cooking_value", "Skill \"Cooking\""}));

TEST(MarketsContentTest, AnAmountFieldThatDoesNotShowItsTotalStopsTheLoad) {
    CustomGame game([](test::ContentFiles& files) {
        test::EditLayout(files, test::NamedObject("CompanyValue"), [](test::ContentJson& field) { field["input"].erase("endEdit"); });
    });
    const auto error = game.TryStart();
    ASSERT_TRUE(error.has_value()) << "the content was taken";
    EXPECT_EQ(error->file, kStocks) << error->Message();
    EXPECT_EQ(error->entry, FirstName(kShare)) << error->Message();
    EXPECT_EQ(error->field, "CompanyValue") << error->Message();
    EXPECT_NE(error->problem.find("end of editing must call ShowTempPrice"), std::string::npos) << error->Message();
}

}  // namespace
}  // namespace lifelong
