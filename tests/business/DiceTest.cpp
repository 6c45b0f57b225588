// The dice bet: a stake is taken and a double pays four times it (each a saved money change, at
// once), the roll animation plays and the dice show the faces drawn, with the message, only when
// they stop; a press while they roll is no bet; an empty, too small or too large
// stake is refused with the invalid-value message, text that is not a whole number does
// nothing at all; the faces content must give six pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/DrawsFrom.h"
#include "../support/GameFixture.h"
#include "content/ContentError.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "business/DiceController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

// A random source whose next two draws, in the order a roll makes them, are these faces.
Random RollOf(int first, int second) {
    // Seeds are tried from 1 upward until the first two draws match. Each draw lies in 0 to 5, so
    // both faces must too: the match is the loop's only exit.
    for (std::uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        // The draws must come from the stream the controller names as its own; a seed matched on
        // another stream would say nothing about the dice.
        Random& dice = probe.Stream(DiceController::kRandomStream);
        const int a = dice.Range(0, 6);
        const int b = dice.Range(0, 6);
        // A fresh source is built from the seed because probe has already spent the two matching
        // draws.
        if (a == first && b == second) return Random(seed);
    }
}

std::string Face(int face) {
    // The expected picture is read from the shipped layout, not from the controller under test.
    // Faces count from 0, so face 5 is the sixth picture.
    return test::ShippedObject(test::ComponentOfType("DiceController"))["diceSprites"][static_cast<std::size_t>(face)];
}

// The runner's game with `money`, the dice section open, the stake typed and the sounds forgotten.
void LoadBet(RunnerGame& game, float money, const std::string& stake) {
    // The money goes into the store before Load, so that the game starts with it.
    game.Store().SetFloat("money", money);
    game.Load();
    game.Run("goto >PlayBet");
    game.At("BetValueText").SetInputText(stake);
    // Reading the sounds also empties the list, so a later check hears only what follows the
    // press.
    game.Sounds();
}

// The pictures of both dice and the animator's state, held as own strings so that a snapshot taken
// before a press keeps its values after it.
struct Roll {
    std::string dice1, dice2, state;
};

// How long the dice roll, as the layout says.
double RollSeconds() {
    return test::ShippedObject(test::ComponentOfType("DiceController"))["rollMilliseconds"].get<int>() / 1000.0;
}

Roll Shown(test::TestGame& game) {
    return {game.At("Dice1").image->picture, game.At("Dice2").image->picture, game.At("DiceBoard").animator->state};
}

TEST(DiceTest, FacesComeFromTheLayoutInIndexOrder) {
    RunnerGame game;
    game.Load();
    const std::vector<std::string>& faces = game.First<DiceController>().diceSprites;
    // Stops the test on a wrong count, since the loop below indexes six entries.
    ASSERT_EQ(faces.size(), 6u);
    for (int face = 0; face < 6; ++face) EXPECT_EQ(faces[static_cast<std::size_t>(face)], Face(face));
}

TEST(DiceTest, ADoublePaysFourTimesTheStakeAndAnythingElseLosesIt) {
    // Faces count from 0, and after is the money expected once the bet is settled.
    struct Case {
        const char* what;
        float money;
        const char* stake;
        int first, second;
        float after;
    };
    // A win takes the stake and pays four of it, a net gain of three: 3000 - 250 + 1000 = 3750.
    // With everything staked, 480 - 480 + 1920 = 1920.
    const Case cases[] = {
        {"250 that wins ends 750 higher", 3000, "250", 2, 2, 3750},
        {"both dice at face 5 win like any double", 3000, "250", 5, 5, 3750},
        {"both dice at face 0 win too", 100, "1", 0, 0, 103},
        {"a stake equal to the money that loses leaves nothing", 480, "480", 5, 4, 0},
        {"a stake equal to the money that wins", 480, "480", 3, 3, 1920},
        {"faces one apart lose", 3000, "250", 0, 1, 2750},
        {"spaces around the digits are still the number", 3000, " 250 ", 1, 4, 2750},
        {"a plus sign is still the number", 3000, "+250", 4, 4, 3750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        LoadBet(game, c.money, c.stake);
        // The forced source is put in after loading and before the press. It is declared ahead of
        // draws, so it is destroyed after it.
        Random forced = RollOf(c.first, c.second);
        const test::DrawsFrom draws(game, forced);
        const Roll before = Shown(game);
        game.Click(">PlayBet");

        GameManager& manager = game.Manager();
        // Checked before any Wait: the money and its saved copy are already final while the dice
        // still roll.
        EXPECT_EQ(manager.GetMoney(), c.after);
        EXPECT_EQ(game.StoredFloat("money"), c.after);
        // While they roll, the dice keep their faces and nothing tells the outcome yet.
        EXPECT_EQ(Shown(game).state, "DiceAnimation");
        EXPECT_EQ(Shown(game).dice1, before.dice1);
        EXPECT_EQ(Shown(game).dice2, before.dice2);
        EXPECT_FALSE(game.At("@errorObject").ActiveSelf()) << "the outcome was told while the dice rolled";
        // The wait is split to stop 0.05 s short of the end, which pins the message to the moment
        // the roll ends rather than somewhere during it.
        game.Wait(RollSeconds() - 0.05);
        EXPECT_FALSE(game.At("@errorObject").ActiveSelf()) << "the outcome was told while the dice rolled";
        game.Wait(0.05);
        const Roll roll = Shown(game);
        EXPECT_EQ(roll.dice1, Face(c.first));
        EXPECT_EQ(roll.dice2, Face(c.second));
        EXPECT_EQ(roll.state, "DiceAnimation");
        const bool won = c.first == c.second;
        // On a loss the money falls by exactly the stake, as in 3000 - 2750 = 250. Only the losing
        // branch reads this value.
        const float stake = c.money - (won ? 0 : c.after);
        if (won) {
            // The gain is three stakes, so a third of it times four is the amount paid and shown:
            // (3750 - 3000) / 3 * 4 = 1000.
            const float prize = (c.after - c.money) / 3 * 4;
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("YouWin_LN") + " " + manager.MoneyFormat(prize));
            EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Congratulations_LN"));
            EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.green);
            // One list covers the press and the end of the roll, so it also proves the order:
            // click first, outcome second.
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects good"}));
        } else {
            EXPECT_GT(stake, 0);
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("YouLose_LN"));
            EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("AhNo_LN"));
            EXPECT_EQ(game.At("@errorHeaderColor").image->color, manager.red);
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
        }
    }
}

TEST(DiceTest, TheLargestStakesPayWithoutOverflow) {
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    RunnerGame game;
    LoadBet(game, 1e10f, std::to_string(top));
    Random forced = RollOf(3, 3);
    const test::DrawsFrom draws(game, forced);
    game.Click(">PlayBet");
    // The product needs 64 bits, as 4 * 2147483647 is 8589934588. Taking the stake first and
    // adding the prize second, each as a float, matters because floats this large are rounded and
    // the comparison is exact.
    const float expected = (1e10f - static_cast<float>(top)) + static_cast<float>(4 * static_cast<std::int64_t>(top));
    EXPECT_EQ(game.Manager().GetMoney(), expected);
    // A product wrapped to 32 bits would be -4 and leave less money than at the start.
    EXPECT_GT(game.Manager().GetMoney(), 1e10f);
}

TEST(DiceTest, StakesOutsideOneToTheMoneyAreRefusedAndTheDiceStayStill) {
    // With 1000 in hand, 1001 is the first stake too high. "-0" counts as zero, and 2147483647 is
    // the largest 32-bit number, so it is refused as a number and not ignored as text.
    const char* const stakes[] = {"", "0", "-5", "-0", "1001", "2147483647"};
    for (const char* stake : stakes) {
        SCOPED_TRACE(std::string("\"") + stake + "\"");
        RunnerGame game;
        LoadBet(game, 1000, stake);
        const Roll before = Shown(game);
        game.Click(">PlayBet");
        EXPECT_EQ(game.Manager().GetMoney(), 1000);
        EXPECT_EQ(game.StoredFloat("money"), 1000);
        const Roll after = Shown(game);
        EXPECT_EQ(after.dice1, before.dice1);
        EXPECT_EQ(after.dice2, before.dice2);
        EXPECT_EQ(after.state, before.state) << "the dice rolled";
        EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
        EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("PleaseEnterValue_LN"));
        EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("InvalidValue_LN"));
        EXPECT_EQ(game.At("@errorHeaderColor").image->color, game.Manager().yellow);
        EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
    }
}

TEST(DiceTest, TextThatIsNotAWholeNumberDoesNothingButTheClick) {
    // "9999999999" is all digits but does not fit 32 bits, so it counts as text. Three spaces are
    // ignored too, unlike the empty stake, which gets the message. The last entry is a digit
    // outside ASCII.
    const char* const stakes[] = {"1,000", "1.5", "1.000", "<b>1</b>", "12abc", "1e3", "   ", "9999999999", "٣"};
    for (const char* stake : stakes) {
        SCOPED_TRACE(std::string("\"") + stake + "\"");
        RunnerGame game;
        LoadBet(game, 5000, stake);
        const Roll before = Shown(game);
        game.Click(">PlayBet");
        EXPECT_EQ(game.Manager().GetMoney(), 5000);
        EXPECT_EQ(game.StoredFloat("money"), 5000);
        EXPECT_EQ(Shown(game).state, before.state);
        EXPECT_EQ(Shown(game).dice1, before.dice1);
        EXPECT_FALSE(game.At("@errorObject").ActiveSelf()) << "a message was shown";
        EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
    }
}

// A second press before the dice stop takes no second stake and rolls nothing more.
TEST(DiceTest, APressWhileTheDiceRollIsNoBet) {
    RunnerGame game;
    LoadBet(game, 3000, "10");
    game.Click(">PlayBet");
    // Read after the first press, so it already includes that bet, 2990 or 3030 depending on the
    // draw. No forced roll is needed, because the second press must leave either figure alone.
    const float money = game.Manager().GetMoney();
    // Take empties the recorded changes, so the loop below sees only those of the second press.
    game.GetScreen().Changes().Take();
    game.Click(">PlayBet");
    EXPECT_EQ(game.Manager().GetMoney(), money);
    const std::uint32_t board = game.At("DiceBoard").Id();
    for (const Change& change : game.GetScreen().Changes().Take()) {
        EXPECT_FALSE(change.object == board && change.kind == ChangeKind::Animator) << "the dice rolled again";
    }
    // The first roll still ends and tells its outcome despite the ignored press.
    game.Wait(RollSeconds());
    EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
}

TEST(DiceTest, RollingAgainPlaysTheAnimationAgain) {
    RunnerGame game;
    LoadBet(game, 3000, "10");
    game.Click(">PlayBet");
    game.Wait(RollSeconds());
    game.Run("click //CloseButton");
    game.GetScreen().Changes().Take();  // what the page has drawn so far
    game.Click(">PlayBet");
    const std::uint32_t board = game.At("DiceBoard").Id();
    // The animator's state keeps the same name after a roll has stopped, so comparing states could
    // not show a replay. A new Animator change for the board does.
    bool replayed = false;
    for (const Change& change : game.GetScreen().Changes().Take()) {
        if (change.object == board && change.kind == ChangeKind::Animator) replayed = true;
    }
    EXPECT_TRUE(replayed) << "the second roll sent the page no animation";
}

TEST(DiceContentTest, MistakesNameTheField) {
    // field serves twice: it is the layout key to overwrite and the name the error must report.
    struct Case {
        const char* what;
        const char* field;
        test::ContentJson value;
    };
    // Each case spoils a single field, so the error can only be about that one. Five and seven
    // faces sit on either side of the required six.
    const Case cases[] = {
        {"five faces", "diceSprites", {"1", "2", "3", "4", "5"}},
        {"seven faces", "diceSprites", {"1", "2", "3", "4", "5", "6", "7"}},
        {"an empty face", "diceSprites", {"1", "2", "", "4", "5", "6"}},
        {"a stake field that takes no typing", "betValueText", "DiceRule"},
        {"a die that is no picture", "_dice2", "DiceRule"},
        {"dice that cannot roll", "diceAnimations", "Dice1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomGame game([&c](test::ContentFiles& files) {
            test::EditLayout(files, test::ComponentOfType("DiceController"),
                             [&c](test::ContentJson& manager) { manager[c.field] = c.value; });
        });
        const std::optional<ContentError> error = game.TryStart();
        // Stops here if the game started after all, since the next line reads the error.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->field, c.field) << error->Message();
    }
}

}  // namespace
}  // namespace lifelong
