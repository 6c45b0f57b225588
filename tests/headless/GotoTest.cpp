// `goto` on the shipped content: every button a player can press is reached by navigation
// presses alone, and a road never changes the saved game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "headless/GameShownViews.h"
#include "headless/HeadlessRunner.h"
#include "headless/ScenePath.h"
#include "headless/ShownState.h"
#include "core/Lock.h"

namespace lifelong {
namespace {

class GotoTest : public ::testing::Test {
protected:
    GotoTest() : runner_(Options(), out_, err_) {}

    static RunnerOptions Options() {
        RunnerOptions options;
        options.contentDir = LIFELONG_CONTENT_DIR;
        return options;
    }

    void SetUp() override { ASSERT_TRUE(runner_.Start()) << err_.str(); }

    void Run(const std::string& line) {
        const std::optional<std::string> problem = runner_.Execute(line);
        ASSERT_EQ(problem, std::nullopt) << line;
    }

    // What `goto` printed, or its error after "error: ".
    std::string GoTo(const std::string& path) {
        out_.str("");
        const std::optional<std::string> problem = runner_.Execute("goto " + path);
        return problem ? "error: " + *problem : out_.str();
    }

    // A life past the start panel, at the highest level any lock asks for: what is left hidden
    // is hidden by the screen's own navigation, or shown by the game itself.
    void StartALifeWithEveryLockLifted() {
        int highest = 1;
        for (const Lock* lock : Screen().All<Lock>()) highest = std::max<int>(highest, lock->unlockLevel);
        Run("put level int " + std::to_string(highest));
        Run("put companyName string Acme");  // a founded company: its lock panel is the game's to show
        Run("put childCount int 1");  // a child: a new life as that child is offered
        Run("reload");
        Run("wait 3");
        Run("type @nameInput Ada");
        Run("select @countriesDropdown 1");
        Run("click >StartGame");
    }

    lifelong::Screen& Screen() { return runner_.Host().GetScreen(); }

    std::string Store() {
        out_.str("");
        Run("store");
        return out_.str();
    }

    std::ostringstream out_;
    std::ostringstream err_;
    HeadlessRunner runner_;
};

void CollectButtons(SceneObject& object, std::vector<SceneObject*>& buttons) {
    if (object.button) buttons.push_back(&object);
    for (const auto& child : object.Children()) CollectButtons(*child, buttons);
}

// A button no player can reach is a content fault: a panel without its tab, a row outside any
// panel. The views the game shows itself (the message pop-up, the level-up view, the services'
// screens, the start panel) are reached by the event that opens them, not by presses.
TEST_F(GotoTest, EveryButtonOfTheShippedContentIsReachedByNavigationPresses) {
    StartALifeWithEveryLockLifted();
    const std::string savedBefore = Store();
    const std::vector<GameShownView> gameShown = GameShownViews(Screen());
    std::vector<SceneObject*> buttons;
    CollectButtons(Screen().Root(), buttons);
    std::vector<std::string> paths;
    for (SceneObject* button : buttons) {
        if (!ViewHolding(gameShown, *button)) paths.push_back(ScenePathOf(*button));
    }
    ASSERT_FALSE(paths.empty());
    // In tree order, each road starting where the last one ended.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string printed = GoTo(path);
        if (printed.rfind("error: ", 0) == 0) {
            ADD_FAILURE() << printed;  // and on to the next, so one run lists every unreachable button
            continue;
        }
        auto reached = ResolveScenePath(Screen(), path);
        ASSERT_TRUE(std::holds_alternative<SceneObject*>(reached));
        const SceneObject& button = *std::get<SceneObject*>(reached);
        EXPECT_TRUE(button.ActiveInHierarchy());
        EXPECT_EQ(button.CoveredBy(), nullptr);
    }
    EXPECT_EQ(Store(), savedBefore);
}

TEST_F(GotoTest, ARoadPrintsEachPressAndAnObjectOnScreenNeedsNone) {
    StartALifeWithEveryLockLifted();
    Run("wait 1");
    Run("goto >OpenPanel:SettingsPanel");  // a button on the home panel
    const std::string road = GoTo("//VersionButton");
    EXPECT_EQ(std::count(road.begin(), road.end(), '\n'), 1) << road;
    ASSERT_EQ(road.rfind("press ", 0), 0u) << road;
    // The press printed is a path a script can click.
    auto pressed = ResolveScenePath(Screen(), road.substr(6, road.size() - 7));
    ASSERT_TRUE(std::holds_alternative<SceneObject*>(pressed)) << road;
    EXPECT_TRUE(ShownState::IsNavigationButton(*std::get<SceneObject*>(pressed)));
    EXPECT_EQ(GoTo("//VersionButton"), "");
    Run("click //VersionButton");
}

// `>Action` names the first button calling it, shown or not; once it is shown, `click` finds
// that same button.
TEST_F(GotoTest, AnActionPathLeadsToTheButtonTheClickAfterItPresses) {
    StartALifeWithEveryLockLifted();
    for (const char* path : {">PurchaseMoney", ">Work", ">SetSoundState", ">OpenPanel:JobsPanel"}) {
        SCOPED_TRACE(path);
        auto first = ResolveScenePath(Screen(), path, ButtonSearch::ShownOrHidden);
        ASSERT_TRUE(std::holds_alternative<SceneObject*>(first));
        ASSERT_EQ(GoTo(path).rfind("error: ", 0), std::string::npos);
        auto clicked = ResolveScenePath(Screen(), path);
        ASSERT_TRUE(std::holds_alternative<SceneObject*>(clicked));
        EXPECT_EQ(std::get<SceneObject*>(clicked), std::get<SceneObject*>(first));
    }
}

struct NoRoad {
    const char* path;
    const char* because;
};

void PrintTo(const NoRoad& c, std::ostream* out) { *out << c.path; }

class GotoNoRoadTest : public GotoTest, public ::testing::WithParamInterface<NoRoad> {};

// At level 1 the dearer jobs are still locked; the pop-ups open on their events.
TEST_P(GotoNoRoadTest, EndsTheScriptWithStatusTwoAndSaysWhy) {
    Run("wait 3");
    const std::string savedBefore = Store();
    std::istringstream script(std::string("goto ") + GetParam().path + "\nstore\n");
    err_.str("");
    out_.str("");
    EXPECT_EQ(runner_.Run(script), 2);
    EXPECT_NE(err_.str().find(GetParam().because), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "") << "no press, and nothing after the failed goto";
    EXPECT_EQ(Store(), savedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, GotoNoRoadTest,
    ::testing::Values(NoRoad{"@errorObject/CloseButton", "ErrorObject is shown only by the game (GameManager.errorObject)"},
                      NoRoad{"@ratePanel>RateUs", "RatePanel is shown only by the game (GameServicesManager.ratePanel)"},
                      NoRoad{"//LevelUpOk", "shown only by the game (GameManager.levelUpAnimation)"},
                      NoRoad{"//LeaderboardClose", "shown only by the game (ServicesScreens.leaderboardScreen)"},
                      NoRoad{">NoSuchAction", "no button calling NoSuchAction"},
                      NoRoad{"NoSuchObject", "nothing named NoSuchObject"}));

TEST_F(GotoTest, ALockedRowIsShownButItsButtonStaysCovered) {
    Run("wait 3");
    std::vector<Lock*> shownLocks;
    for (Lock* lock : Screen().All<Lock>()) {
        if (lock->Object().ActiveSelf()) shownLocks.push_back(lock);
    }
    ASSERT_FALSE(shownLocks.empty());
    SceneObject& row = *shownLocks.front()->Object().Parent();
    std::vector<SceneObject*> buttons;
    CollectButtons(row, buttons);
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(GoTo(ScenePathOf(row)).rfind("error: ", 0), std::string::npos);
    EXPECT_EQ(GoTo(ScenePathOf(*buttons.front())),
              "error: no road of presses brings " + buttons.front()->Name() + " on screen: " +
                  buttons.front()->Name() + " is covered by " + shownLocks.front()->Object().Name() +
                  " and no press uncovers it");
}

}  // namespace
}  // namespace lifelong
