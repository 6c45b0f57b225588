// The "Next goal" card at the top of Home: the first goal of the ladder not yet reached, its
// progress or the level that opens its place, "Show me" (the road to its place, then the page
// asked to scroll there), a small celebration on the card once it is reached, and the fold,
// kept across restarts. It looks at what the game saves every second and at once when the core
// reports an event; it never opens anything by itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"
#include "platform/OutsideRequests.h"
#include "platform/Scheduler.h"

namespace lifelong {

class GameManager;
class Goal;

class GoalsController : public Component {
public:
    static constexpr std::string_view kTypeName = "GoalsController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr double kLookSeconds = 1;
    // How long the celebration stays once the card is on screen.
    static constexpr double kCelebrationSeconds = 3;
    // What the page is asked to do with the place "Show me" brought on screen.
    static constexpr std::string_view kScrollRequest = "scrollTo";

    // The ladder in its order, each goal's mark read (goals the saved game already meets are
    // marked without a celebration) and the card drawn, all before the first turn: everything
    // the card shows is read from the store, so nothing on Home moves when the load comes.
    void FirstLoad() override;

    void ShowGoal();
    void FoldGoals();

    // What the core reports.
    void Heard(const ShiftWorked&) { HeardEvent("ShiftWorked"); }
    void Heard(const MoneyEarned&) { HeardEvent("MoneyEarned"); }
    void Heard(const TripTaken&) { HeardEvent("TripTaken"); }
    void Heard(const HouseBought&) { HeardEvent("HouseBought"); }
    void Heard(const Married&) { HeardEvent("Married"); }
    void Heard(const ChildBorn&) { HeardEvent("ChildBorn"); }
    void Heard(const CompanyFounded&) { HeardEvent("CompanyFounded"); }
    void Heard(const LevelReached&) { Look(); }
    void Heard(const AchievementEarned& event);

    // The goal the card shows (none once every goal is reached), and the one it celebrates.
    const Goal* Current() const;
    const Goal* Celebrated() const { return celebrations_.empty() ? nullptr : celebrations_.front(); }
    bool Folded() const { return folded_; }

    std::string goalPicture, celebrationPicture, allDonePicture, foldedPicture, unfoldedPicture;
    DynamicText NextGoal_LN, AllGoalsReached_LN, AllGoalsText_LN, GoalProgress_LN, GoalOpensAt_LN, GoalWellDone_LN;

private:
    void Tick();
    // Marks every goal the saved values or a rise now reach, then draws the card.
    void Look();
    void HeardEvent(std::string_view event);
    void Reach(Goal& goal);
    void EndCelebration();
    void FinishWhenAllReached();
    void Draw();
    void DrawGoal(const Goal& goal);
    std::string ProgressText(const Goal& goal) const;
    bool CardOnScreen() const;
    void AskToScroll(const SceneObject& place);

    std::vector<Goal*> ladder_;
    // The goals reached while on the card, each celebrated in turn.
    std::vector<Goal*> celebrations_;
    double celebrationSeen_ = 0;
    bool folded_ = false;
    bool loaded_ = false;
    bool finished_ = false;
    TimerId look_ = 0;
    RequestId scrollAsked_ = 0;

    GameManager* core_ = nullptr;
    SceneObject *picture_ = nullptr, *title_ = nullptr, *foldPicture_ = nullptr, *body_ = nullptr;
    SceneObject *words_ = nullptr, *progress_ = nullptr, *showMe_ = nullptr;
};

}  // namespace lifelong
