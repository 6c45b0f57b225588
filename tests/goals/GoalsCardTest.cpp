// The card through a life: the goal it shows with its progress or the level that opens its
// place, the celebration that waits for the card to be on screen, goals reached ahead of their
// turn, the fold kept across a restart, the card once every goal is reached, a new life that
// starts the ladder again and a restored life that brings it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GoalsGame.h"
#include "core/GameManager.h"

namespace lifelong {
namespace {

using test::CardGoal;
using test::GoalNames;
using test::RunnerGame;
using test::SavedValues;
using test::UiText;

// The text with each "{name}" replaced.
std::string Filled(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string Shown(RunnerGame& game, const std::string& part) {
    return game.At("NextGoal").FindDescendant(part)->Text();
}
bool ShowMeShown(RunnerGame& game) { return game.At("ShowMeButton").ActiveInHierarchy(); }

std::string FirstJob() { return test::EntryNames("career/catalogue/jobs.json").front(); }

// A shift at the first job, reached the way the card shows it.
void WorkAShift(RunnerGame& game) { test::Press(game, "%Job:" + FirstJob() + "/JobButton"); }

void GoHome(RunnerGame& game) { game.Run("goto GoalFoldButton"); }

SavedValues With(SavedValues values, const SavedValues& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

TEST(GoalsCardTest, ANewLifeShowsTheFirstGoalAndShowMe) {
    RunnerGame game;
    test::StartLife(game);
    EXPECT_EQ(CardGoal(game), GoalNames().front());
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + GoalNames().front()));
    EXPECT_EQ(Shown(game, "GoalTitle"), UiText("NextGoal_LN"));
    EXPECT_EQ(Shown(game, "GoalProgress"), "") << "a goal of one step shows no count";
    EXPECT_TRUE(ShowMeShown(game));
    EXPECT_TRUE(game.At("NextGoal").ActiveInHierarchy());
}

TEST(GoalsCardTest, AGoalOfSeveralStepsCountsThemFromTheSavedGame) {
    const std::string target = test::ShippedEntry(test::kGoals, "cooking").at("_reach").dump();
    RunnerGame game;
    test::StartLife(game, With(test::ReachedBefore("cooking"), {{"Cooking_value", 1}, {"money", 1e5f}}));
    ASSERT_EQ(CardGoal(game), "cooking");
    EXPECT_EQ(Shown(game, "GoalText"), Filled(UiText("goal_cooking"), {{"n", target}}));
    EXPECT_EQ(Shown(game, "GoalProgress"), Filled(UiText("GoalProgress_LN"), {{"done", "1"}, {"target", target}}));
    test::Press(game, test::PlacePath("cooking") + "/UpgradeButton");
    GoHome(game);
    test::Look(game);
    EXPECT_EQ(Shown(game, "GoalProgress"), Filled(UiText("GoalProgress_LN"), {{"done", "2"}, {"target", target}}));
}

TEST(GoalsCardTest, AGoalWhosePlaceIsLockedSaysTheLevelThatOpensIt) {
    std::string level;
    for (const auto& lock : test::ShippedJson("career/catalogue/locks.json").at("entries")) {
        if ("Job:" + lock.at("$in").get<std::string>() == test::GoalField("cook_shift", "_place"))
            level = lock.at("unlockLevel").dump();
    }
    ASSERT_NE(level, "") << "the goal's job has no lock";
    RunnerGame game;
    test::StartLife(game, test::ReachedBefore("cook_shift"));
    ASSERT_EQ(CardGoal(game), "cook_shift");
    EXPECT_EQ(Shown(game, "GoalProgress"), Filled(UiText("GoalOpensAt_LN"), {{"n", level}}));
    EXPECT_TRUE(ShowMeShown(game)) << "the locked row can still be shown";
    test::StartLife(game, {{"level", std::stoi(level)}});
    EXPECT_EQ(Shown(game, "GoalProgress"), "");
}

// The card is on Home: what is reached elsewhere is celebrated once the player is back, for a
// few seconds of the card on screen, then the next goal shows.
TEST(GoalsCardTest, TheCelebrationWaitsForTheCardThenGivesWayToTheNextGoal) {
    RunnerGame game;
    test::StartLife(game);
    const auto ladder = GoalNames();
    game.Run("click ShowMeButton");
    WorkAShift(game);
    game.Wait(10 * GoalsController::kCelebrationSeconds);
    EXPECT_EQ(test::Card(game).Celebrated(), &test::GoalNamed(game, ladder[0])) << "the celebration ran out unseen";
    GoHome(game);
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + ladder[0]));
    EXPECT_EQ(Shown(game, "GoalProgress"), UiText("GoalWellDone_LN"));
    EXPECT_EQ(game.At("GoalPicture").image->picture, test::Card(game).celebrationPicture);
    EXPECT_FALSE(ShowMeShown(game));
    game.Wait(GoalsController::kCelebrationSeconds + GoalsController::kLookSeconds);
    EXPECT_EQ(test::Card(game).Celebrated(), nullptr);
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + ladder[1]));
    EXPECT_EQ(game.At("GoalPicture").image->picture, test::Card(game).goalPicture);
    EXPECT_TRUE(ShowMeShown(game));
}

TEST(GoalsCardTest, GoalsReachedOneAfterTheOtherAreCelebratedInTurn) {
    RunnerGame game;
    test::StartLife(game);
    const auto ladder = GoalNames();
    WorkAShift(game);
    test::Press(game, "%Food:" + test::EntryNames("player/catalogue/foods.json").front() + "/EatButton");
    test::Look(game);
    GoHome(game);
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + ladder[0]));
    game.Wait(GoalsController::kCelebrationSeconds + GoalsController::kLookSeconds);
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + ladder[1]));
    EXPECT_EQ(Shown(game, "GoalProgress"), UiText("GoalWellDone_LN"));
    game.Wait(GoalsController::kCelebrationSeconds + GoalsController::kLookSeconds);
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + ladder[2]));
}

// Buying a home before the first shift marks that goal at once; the card keeps its goal, and
// the ladder passes the home by when it gets there.
TEST(GoalsCardTest, AGoalReachedAheadOfItsTurnIsPassedByUncelebrated) {
    RunnerGame game;
    test::StartLife(game);
    test::Press(game, test::PlacePath("first_home") + "/AssetBuyButtonCash");
    test::Look(game);
    EXPECT_TRUE(test::GoalNamed(game, "first_home").Done());
    EXPECT_EQ(test::Card(game).Celebrated(), nullptr);
    EXPECT_EQ(CardGoal(game), GoalNames().front());
    test::StartLife(game, test::ReachedBefore("first_home"));
    EXPECT_EQ(CardGoal(game), "first_trip");
}

TEST(GoalsCardTest, TheFoldStaysAcrossARestartAndAFoldedCardCelebratesNothing) {
    RunnerGame game;
    test::StartLife(game);
    game.Run("click GoalFoldButton");
    EXPECT_FALSE(game.At("GoalBody").ActiveSelf());
    EXPECT_EQ(game.At("GoalFoldPicture").image->picture, test::Card(game).foldedPicture);
    EXPECT_EQ(game.StoredInt("goalsFolded"), 1);
    game.Run("restart");
    game.Wait(3);
    EXPECT_FALSE(game.At("GoalBody").ActiveSelf());
    EXPECT_TRUE(game.At("GoalFoldButton").ActiveInHierarchy()) << "a folded card can be opened again";
    WorkAShift(game);
    test::Look(game);
    EXPECT_EQ(test::Card(game).Celebrated(), nullptr);
    GoHome(game);
    game.Run("click GoalFoldButton");
    EXPECT_TRUE(game.At("GoalBody").ActiveInHierarchy());
    EXPECT_EQ(game.StoredInt("goalsFolded"), 0);
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + GoalNames()[1]));
}

TEST(GoalsCardTest, FoldingDuringACelebrationEndsIt) {
    RunnerGame game;
    test::StartLife(game);
    WorkAShift(game);
    GoHome(game);
    test::Look(game);
    ASSERT_NE(test::Card(game).Celebrated(), nullptr);
    game.Run("click GoalFoldButton");
    EXPECT_EQ(test::Card(game).Celebrated(), nullptr);
    game.Run("click GoalFoldButton");
    EXPECT_EQ(Shown(game, "GoalText"), UiText("goal_" + GoalNames()[1]));
}

// The last goal's celebration, then the card says every goal is reached and folds itself; a
// player who opens it again finds it open after a restart.
TEST(GoalsCardTest, WhenEveryGoalIsReachedTheCardSaysSoAndFoldsItself) {
    const std::string last = GoalNames().back();
    ASSERT_EQ(test::GoalField(last, "_key"), "level");
    const int level = std::stoi(test::ShippedEntry(test::kGoals, last).at("_reach").dump());
    RunnerGame game;
    test::StartLife(game, With(test::ReachedBefore(last), {{"level", level - 1}, {"xp", 2999}}));
    ASSERT_EQ(CardGoal(game), last);
    WorkAShift(game);
    GoHome(game);
    test::Look(game);
    EXPECT_EQ(Shown(game, "GoalText"), test::Card(game).Celebrated()->Words());
    game.Wait(GoalsController::kCelebrationSeconds + GoalsController::kLookSeconds);
    EXPECT_EQ(CardGoal(game), "");
    EXPECT_EQ(Shown(game, "GoalTitle"), UiText("AllGoalsReached_LN"));
    EXPECT_EQ(game.At("GoalPicture").image->picture, test::Card(game).allDonePicture);
    EXPECT_FALSE(game.At("GoalBody").ActiveSelf());
    EXPECT_EQ(game.StoredInt("goalsFolded"), 1);
    game.Run("click GoalFoldButton");
    EXPECT_EQ(Shown(game, "GoalText"), UiText("AllGoalsText_LN"));
    EXPECT_FALSE(ShowMeShown(game));
    game.Run("restart");
    game.Wait(3);
    EXPECT_TRUE(game.At("GoalBody").ActiveSelf());
    EXPECT_EQ(Shown(game, "GoalTitle"), UiText("AllGoalsReached_LN"));
}

// A life from nothing wipes the goals' marks with the rest of the old life.
TEST(GoalsCardTest, ANewLifeStartsTheLadderAgain) {
    RunnerGame game;
    test::StartLife(game, test::ReachedBefore("cooking"));
    ASSERT_EQ(CardGoal(game), "cooking");
    for (const char* press : {"NewLifeOpen", "NewLifeButton", "NewLifeConfirmYes"}) test::Press(game, press);
    game.Wait(3);
    game.Run("type @nameInput Bo");
    game.Run("select @countriesDropdown 1");
    game.Run("click >StartGame");
    EXPECT_EQ(CardGoal(game), GoalNames().front());
    EXPECT_FALSE(game.Store().HasKey(test::DoneKey(GoalNames().front())));
}

// Every goal's words in every language: its numbers written in, one form of its counted word.
TEST(GoalsCardTest, EveryGoalSpeaksEveryLanguageWithItsNumbersFilledIn) {
    RunnerGame game;
    for (const LanguageRow& row : kLanguages) {
        for (const std::string& goal : GoalNames()) {
            SCOPED_TRACE(std::string(row.name) + " " + goal);
            test::StartLife(game, With(test::ReachedBefore(goal), {{"systemLanguage", std::string(row.name)}}));
            ASSERT_EQ(CardGoal(game), goal);
            for (const char* part : {"GoalText", "GoalProgress", "GoalTitle"}) {
                const std::string shown = Shown(game, part);
                EXPECT_EQ(shown.find_first_of("{}|"), std::string::npos) << part << ": " << shown;
            }
            EXPECT_NE(Shown(game, "GoalText"), "");
            const auto& entry = test::ShippedEntry(test::kGoals, goal);
            for (const char* count : {"_count", "_reach"}) {
                if (entry.contains(count)) {
                    EXPECT_NE(Shown(game, "GoalText").find(entry.at(count).dump()), std::string::npos)
                        << "without its number";
                }
            }
        }
        game.Store().DeleteAll();
    }
}

TEST(GoalsCardTest, ARestoredLifeBringsItsGoalsBack) {
    const std::string backup = (std::filesystem::path(::testing::TempDir()) / "goals-backup.json").string();
    RunnerGame game;
    test::StartLife(game, test::ReachedBefore("cooking"));
    game.Run("click GoalFoldButton");
    game.Run("backup " + backup);
    game.Run("wipe");
    game.Wait(3);
    game.Run("restore " + backup);
    game.Wait(3);
    EXPECT_EQ(CardGoal(game), "cooking");
    EXPECT_TRUE(test::Card(game).Folded());
    std::filesystem::remove(backup);
}

}  // namespace
}  // namespace lifelong
