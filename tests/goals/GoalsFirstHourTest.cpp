// A newcomer who does what the card says, played through the runner: at Home it reads the next
// goal and presses "Show me", then presses the button at the goal's place (a locked job sends
// it to work its way up; a trip asks for a little of its language first), eating, sleeping
// and playing when a bar runs low, at a deliberate pace of one press every two seconds. It
// reaches the last goal of the first day within the first hour, and the card never stands
// empty on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GoalsGame.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Vacation.h"
#include "core/Bar.h"
#include "core/GameManager.h"
#include "goals/GoalRoad.h"
#include "headless/ScenePath.h"
#include "player/Food.h"

namespace lifelong {
namespace {

constexpr double kSecondsAPress = 2;
constexpr double kAnHour = 3600;
constexpr int kLowBar = 25;
// The first day ends with the first job that asks for a skill.
constexpr const char* kLastOfTheFirstDay = "cook_shift";

class Newcomer {
public:
    explicit Newcomer(test::RunnerGame& game) : game_(game) {}

    double Clock() { return game_.Host().Platform().scheduler->NowSeconds(); }
    int Presses() const { return presses_; }
    const std::vector<std::string>& Problems() const { return problems_; }

    // One decision and the presses it takes.
    void Step() {
        CloseWhatIsOpen();
        if (TakeCareOfALowBar()) return;
        GoHome();
        const Goal* goal = test::Card(game_).Current();
        if (test::Card(game_).Celebrated()) return Idle();
        if (!goal) return;
        Press("ShowMeButton");
        ActAt(*goal);
    }

private:
    void Idle() { game_.Wait(kSecondsAPress); }

    void Press(const std::string& path) {
        game_.Run("goto " + path);
        game_.Run("click " + path);
        ++presses_;
        game_.Wait(kSecondsAPress);
    }

    void CloseWhatIsOpen() {
        for (const char* close : {"@errorObject/CloseButton", "//LevelUpOk", "//VacationClose"}) {
            auto found = ResolveScenePath(game_.GetScreen(), close);
            SceneObject* button = std::holds_alternative<SceneObject*>(found) ? std::get<SceneObject*>(found) : nullptr;
            if (button && button->ActiveInHierarchy()) {
                game_.Run(std::string("click ") + close);
                ++presses_;
            }
        }
    }

    // At Home, where the card is, it must show a goal, the celebration of one, or that every
    // goal is reached.
    void GoHome() {
        game_.Run("goto GoalFoldButton");
        if (game_.At("GoalText").Text().empty())
            problems_.push_back("the card stood empty at " + std::to_string(Clock()) + " s");
    }

    Bar& Need(const std::string& name) { return game_.NeedBar(name); }

    bool TakeCareOfALowBar() {
        if (Need("hunger")._value < kLowBar) return Eat(), true;
        if (Need("energy")._value < kLowBar) return Press(">Sleep"), true;
        if (Need("happiness")._value < kLowBar) return Press(">FreeHobby"), true;
        return false;
    }

    // The most filling food the money pays for.
    void Eat() {
        const float money = game_.Manager().GetMoney();
        Food* best = nullptr;
        for (Food* food : game_.GetScreen().All<Food>()) {
            if (food->_foodPrice <= money && (!best || food->_foodHungerValue > best->_foodHungerValue)) best = food;
        }
        if (best) Press("%Food:" + best->ContentName() + "/EatButton");
    }

    void ActAt(const Goal& goal) {
        if (goal.Way() == Goal::Reached::ByRise) {
            if (goal._rises == "hunger") return Eat();
            if (goal._rises == "energy") return Press(">Sleep");
            return Press(">FreeHobby");
        }
        // A locked place opens with levels, which shifts bring.
        if (goal.LockedUntil()) return WorkAShift();
        if (const Vacation* trip = goal.Place()->GetComponent<Vacation>()) {
            if (trip->_wantedLanguage && trip->_wantedLanguage->_value < 10) {
                return Press("%LearnLanguage:" + trip->_wantedLanguage->ContentName() + "/LearnLanguageButton");
            }
        }
        if (SceneObject* button = ActionAt(*goal.Place())) return Press(ScenePathOf(*button));
        WorkAShift();
    }

    void WorkAShift() { Press("%Job:" + game_.GetScreen().First<Job>()->ContentName() + "/JobButton"); }

    // The first button at the place that does something, on screen.
    static SceneObject* ActionAt(SceneObject& place) {
        if (place.button && place.button->interactable && !GoalRoad::IsNavigation(place) && place.ActiveInHierarchy() &&
            !place.CoveredBy()) {
            return &place;
        }
        for (const auto& child : place.Children()) {
            if (SceneObject* found = ActionAt(*child)) return found;
        }
        return nullptr;
    }

    test::RunnerGame& game_;
    int presses_ = 0;
    std::vector<std::string> problems_;
};

TEST(GoalsFirstHourTest, ANewcomerFollowingTheCardEndsTheFirstDayWithinTheHour) {
    test::RunnerGame game;
    game.Load();
    game.Run("type @nameInput Ada");
    game.Run("select @countriesDropdown 1");
    game.Run("click >StartGame");
    const Goal& last = test::GoalNamed(game, kLastOfTheFirstDay);
    Newcomer newcomer(game);
    while (!last.Done() && newcomer.Clock() < kAnHour) newcomer.Step();

    EXPECT_TRUE(last.Done()) << "the first day was not over after an hour";
    EXPECT_LT(newcomer.Clock(), kAnHour);
    for (const std::string& goal : test::GoalNames()) {
        EXPECT_TRUE(test::GoalNamed(game, goal).Done()) << goal << " of the first day was left behind";
        if (goal == kLastOfTheFirstDay) break;
    }
    EXPECT_EQ(newcomer.Problems(), std::vector<std::string>{});
    std::printf("the first day ended at %.0f s of play, after %d presses\n", newcomer.Clock(), newcomer.Presses());
}

}  // namespace
}  // namespace lifelong
