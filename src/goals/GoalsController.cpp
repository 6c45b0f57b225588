// The card's state and drawing, the looks at the saved game, the celebration's time on screen,
// "Show me" and the fold.
#include "goals/GoalsController.h"

#include "core/GameManager.h"
#include "goals/GoalWords.h"
#include "goals/Goal.h"
#include "goals/GoalRoad.h"
#include "goals/GoalsKeys.h"
#include "platform/Screen.h"

namespace lifelong {

void GoalsController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<GoalsController>(); });
    type.single = true;
    using C = GoalsController;
    type.fields = {
        StringField("goalPicture", &C::goalPicture),
        StringField("celebrationPicture", &C::celebrationPicture),
        StringField("allDonePicture", &C::allDonePicture),
        StringField("foldedPicture", &C::foldedPicture),
        StringField("unfoldedPicture", &C::unfoldedPicture),
        TextsField("NextGoal_LN", &C::NextGoal_LN),
        TextsField("AllGoalsReached_LN", &C::AllGoalsReached_LN),
        TextsField("AllGoalsText_LN", &C::AllGoalsText_LN),
        TextsField("GoalProgress_LN", &C::GoalProgress_LN),
        TextsField("GoalOpensAt_LN", &C::GoalOpensAt_LN),
        TextsField("GoalWellDone_LN", &C::GoalWellDone_LN),
    };
    type.parts = {
        PartField("GoalPicture", &C::picture_, PartWidget::Image),
        PartField("GoalTitle", &C::title_, PartWidget::Label),
        PartField("GoalFoldPicture", &C::foldPicture_, PartWidget::Image),
        PartField("GoalBody", &C::body_),
        PartField("GoalText", &C::words_, PartWidget::Label),
        PartField("GoalProgress", &C::progress_, PartWidget::Label),
        PartField("ShowMeButton", &C::showMe_, PartWidget::Button),
    };
    type.controllers = {ControllerField(&C::core_)};
}

const Goal* GoalsController::Current() const {
    for (const Goal* goal : ladder_) {
        if (!goal->Done()) return goal;
    }
    return nullptr;
}

void GoalsController::FirstLoad() {
    ladder_ = GetScreen().All<Goal>();
    for (Goal* goal : ladder_) {
        goal->LoadDatas();
        if (!goal->Done() && goal->MetBySavedValues()) goal->MarkDone();
        goal->RoseSinceLastLook();  // the first look only remembers
    }
    folded_ = kGoalsFolded.Get(*Platform().store) == 1;
    finished_ = !Current();  // and folded or not as the player left it
    loaded_ = true;
    Draw();
    if (!finished_) look_ = Platform().scheduler->CallRepeating(kLookSeconds, kLookSeconds, [this] { Tick(); });
}

void GoalsController::Tick() {
    Look();
    if (!Celebrated()) return;
    if (CardOnScreen()) celebrationSeen_ += kLookSeconds;
    if (celebrationSeen_ >= kCelebrationSeconds) EndCelebration();
}

void GoalsController::Look() {
    if (!loaded_) return;
    for (Goal* goal : ladder_) {
        const bool rose = goal->RoseSinceLastLook();  // every look, so each rise is measured from the last
        if (!goal->Done() && (rose || goal->MetBySavedValues())) Reach(*goal);
    }
    FinishWhenAllReached();
    Draw();
}

void GoalsController::HeardEvent(std::string_view event) {
    if (!loaded_) return;
    const SceneObject* pressed = GetScreen().CurrentSelection();
    for (Goal* goal : ladder_) {
        if (!goal->Done() && goal->ReachedBy(event, pressed)) Reach(*goal);
    }
    Look();
}

void GoalsController::Heard(const AchievementEarned& event) {
    if (!loaded_) return;
    for (Goal* goal : ladder_) {
        if (!goal->Done() && goal->ReachedBy(event.name)) Reach(*goal);
    }
    Look();
}

// Only the goal next on the card is celebrated, and only on an open card; one reached ahead of
// its turn is simply passed by.
void GoalsController::Reach(Goal& goal) {
    const bool next = &goal == Current();
    goal.MarkDone();
    if (next && !folded_) celebrations_.push_back(&goal);
}

void GoalsController::EndCelebration() {
    if (!celebrations_.empty()) celebrations_.erase(celebrations_.begin());
    celebrationSeen_ = 0;
    FinishWhenAllReached();
    Draw();
}

// The last goal's celebration gives way to the card saying so, folded, and the looks end.
void GoalsController::FinishWhenAllReached() {
    if (finished_ || Celebrated() || Current()) return;
    finished_ = true;
    folded_ = true;
    kGoalsFolded.Set(*Platform().store, 1);
    Platform().scheduler->Cancel(look_);
}

bool GoalsController::CardOnScreen() const { return body_->ActiveInHierarchy() && !body_->CoveredBy(); }

std::string GoalsController::ProgressText(const Goal& goal) const {
    const NumberCulture& culture = Platform().culture;
    if (const std::optional<int> level = goal.LockedUntil()) {
        return FilledText(GoalOpensAt_LN.GetText(), {{"n", *level}}, culture);
    }
    const GoalProgress progress = goal.Progress();
    if (progress.target <= 1) return {};
    return FilledText(GoalProgress_LN.GetText(), {{"done", progress.reached}, {"target", progress.target}}, culture);
}

void GoalsController::DrawGoal(const Goal& goal) {
    title_->SetText(NextGoal_LN.GetText());
    if (&goal == Celebrated()) {
        picture_->SetPicture(celebrationPicture);
        words_->SetText(goal.Words());
        progress_->SetText(GoalWellDone_LN.GetText());
        showMe_->SetActive(false);
        return;
    }
    picture_->SetPicture(goalPicture);
    words_->SetText(goal.Words());
    progress_->SetText(ProgressText(goal));
    showMe_->SetActive(true);
}

void GoalsController::Draw() {
    if (!loaded_) return;
    foldPicture_->SetPicture(folded_ ? foldedPicture : unfoldedPicture);
    body_->SetActive(!folded_);
    const Goal* shown = Celebrated() ? Celebrated() : Current();
    if (shown) return DrawGoal(*shown);
    picture_->SetPicture(allDonePicture);
    title_->SetText(AllGoalsReached_LN.GetText());
    words_->SetText(AllGoalsText_LN.GetText());
    progress_->SetText({});
    showMe_->SetActive(false);
}

void GoalsController::ShowGoal() {
    const Goal* goal = Current();
    if (!goal || !goal->Place() || Celebrated()) return;
    SceneObject& place = *goal->Place();
    if (GoalRoad::Take(GetScreen(), place) == 0) core_->PlayClick();  // each press of the road clicks already
    // A locked row is shown under its lock, and scrolled to as well.
    if (place.ActiveInHierarchy()) AskToScroll(place);
}

// The page scrolls the place into view and answers at once. A host that leaves the request
// unanswered (the runner) has nothing to scroll: it is not asked again, so it never holds more
// than one.
void GoalsController::AskToScroll(const SceneObject& place) {
    OutsideRequests* requests = Platform().requests;
    if (!requests) return;
    for (const OutsideRequest& waiting : requests->Pending()) {
        if (waiting.id == scrollAsked_) return;
    }
    scrollAsked_ = requests->Post(std::string(kScrollRequest), {{"object", std::to_string(place.Id())}});
}

void GoalsController::FoldGoals() {
    core_->PlayClick();
    folded_ = !folded_;
    kGoalsFolded.Set(*Platform().store, folded_ ? 1 : 0);
    // Folded, the card has nothing to celebrate on: what waited is passed by.
    if (folded_ && Celebrated()) {
        celebrations_.clear();
        return EndCelebration();
    }
    Draw();
}

}  // namespace lifelong
