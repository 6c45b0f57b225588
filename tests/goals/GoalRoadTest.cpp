// "Show me" for every goal of the shipped ladder, from Home after the player left other panels
// in other states (another section, a person's view, the new-life panel): the goal's place ends
// on screen as `goto` would bring it, by navigation presses alone (nothing saved changes), and
// the page is asked to scroll to it.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "GoalsGame.h"
#include "goals/GoalRoad.h"
#include "headless/Navigator.h"

namespace lifelong {
namespace {

// The saved game as one text, to compare before and after.
std::string Saved(KeyValueStore& store) {
    std::string text;
    for (const StoreEntry& entry : store.Entries()) {
        text += entry.key + "=";
        std::visit(
            [&text](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    text += value;
                else
                    text += std::to_string(value);
            },
            entry.value);
        text += "\n";
    }
    return text;
}

struct Start {
    const char* name;
    std::vector<std::string> presses;  // how the player left the screen before going Home
};

const Start kStarts[] = {
    {"Fresh", {}},
    {"MarketsSectionLeftOpen", {"MarketsSectionButton"}},
    {"PetsSectionLeftOpen", {"PetsSectionButton"}},
    {"APersonsViewLeftOpen", {"%Person:" + test::EntryNames("family/catalogue/people.json").front()}},
    {"TheNewLifePanelLeftOpen", {"NewLifeOpen"}},
};

struct RoadCase {
    std::string goal;
    Start start;
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.goal << " from " << c.start.name; }

std::vector<RoadCase> Cases() {
    std::vector<RoadCase> cases;
    for (const std::string& goal : test::GoalNames()) {
        for (const Start& start : kStarts) cases.push_back({goal, start});
    }
    return cases;
}

class GoalRoadTest : public ::testing::TestWithParam<RoadCase> {};

TEST_P(GoalRoadTest, ShowMeBringsThePlaceOnScreenAndAsksToScrollThere) {
    const RoadCase& c = GetParam();
    test::RunnerGame game;
    test::StartLife(game, test::ReachedBefore(c.goal));
    for (const std::string& press : c.start.presses) test::Press(game, press);
    game.Run("goto ShowMeButton");
    ASSERT_EQ(test::CardGoal(game), c.goal);
    SceneObject& place = *test::GoalNamed(game, c.goal).Place();
    ASSERT_TRUE(Navigator(game.GetScreen()).RoadTo(place).has_value()) << "goto has no road either";
    const std::string savedBefore = Saved(game.Store());

    game.Run("click ShowMeButton");
    EXPECT_TRUE(place.ActiveInHierarchy());
    EXPECT_EQ(place.CoveredBy(), nullptr);
    const auto road = Navigator(game.GetScreen()).RoadTo(place);
    ASSERT_TRUE(road.has_value());
    EXPECT_TRUE(road->empty()) << "goto would still press " << road->front()->Name();
    EXPECT_EQ(Saved(game.Store()), savedBefore) << "Show me changed the saved game";
    const auto asked = game.Host().Platform().requests->Pending();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().kind, GoalsController::kScrollRequest);
    ASSERT_EQ(asked.back().fields.size(), 1u);
    EXPECT_EQ(asked.back().fields.front().second, std::to_string(place.Id()));
}

INSTANTIATE_TEST_SUITE_P(Shipped, GoalRoadTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.goal + "_" + info.param.start.name; });

// What the road may press: buttons that only show and hide, never one that acts on the game.
TEST(GoalRoadTest, PressesOnlyButtonsThatShowAndHide) {
    test::RunnerGame game;
    test::StartLife(game);
    EXPECT_TRUE(GoalRoad::IsNavigation(game.At("Tabs/FunTab")));
    EXPECT_TRUE(GoalRoad::IsNavigation(game.At("MarketsSectionButton")));
    EXPECT_FALSE(GoalRoad::IsNavigation(game.At("SleepButton")));
    EXPECT_FALSE(GoalRoad::IsNavigation(game.At("DailyRewardsButton"))) << "it shows a view, and checks the day too";
    EXPECT_FALSE(GoalRoad::IsNavigation(game.At("ShowMeButton")));
}

std::vector<OutsideRequest> ScrollsAsked(test::RunnerGame& game) {
    std::vector<OutsideRequest> asked;
    for (const OutsideRequest& request : game.Host().Platform().requests->Pending()) {
        if (request.kind == GoalsController::kScrollRequest) asked.push_back(request);
    }
    return asked;
}

// The runner scrolls nothing and answers nothing: it is asked once, and again once answered.
TEST(GoalRoadTest, AHostThatLeavesTheScrollUnansweredIsNotAskedAgain) {
    test::RunnerGame game;
    test::StartLife(game);
    game.Run("click ShowMeButton");
    game.Run("goto ShowMeButton");
    game.Run("click ShowMeButton");
    const auto asked = ScrollsAsked(game);
    ASSERT_EQ(asked.size(), 1u);
    game.Run("answer " + std::to_string(asked.front().id));
    game.Run("goto ShowMeButton");
    game.Run("click ShowMeButton");
    EXPECT_EQ(ScrollsAsked(game).size(), 1u);
    EXPECT_NE(ScrollsAsked(game).front().id, asked.front().id);
}

TEST(GoalRoadTest, APlaceOnScreenAlreadyTakesNoPressButOneClick) {
    test::RunnerGame game;
    test::StartLife(game, test::ReachedBefore("first_sleep"));
    ASSERT_EQ(test::CardGoal(game), "first_sleep");
    game.Sounds();
    game.Run("click ShowMeButton");
    EXPECT_TRUE(game.At("HomePanel").ActiveSelf());
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"effects click"});
}

}  // namespace
}  // namespace lifelong
