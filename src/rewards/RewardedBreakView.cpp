// The view follows the service's countdown; it covers the rest of the screen while shown, so no
// tap reaches the game during a break.
#include "rewards/RewardedBreakView.h"

#include <string>

#include "platform/Services.h"
#include "platform/ActionBinder.h"

namespace lifelong {

// Draws the countdown card of a rewarded break and passes a press of its close button back to
// whoever started the break. FirstLoad hands this object to the platform's rewarded videos as
// their display, and the destructor releases it again. ShowBreak opens the card and keeps the
// callback, CountDown redraws the number and the bar, and HideBreak closes the card and drops the
// callback. CountDown reads the slider maximum that ShowBreak sets, so ShowBreak has to come
// first.
void RewardedBreakView::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<RewardedBreakView>(); });
    type.single = true;
    using V = RewardedBreakView;
    type.fields = {
        ObjectField("breakView", &V::breakView),       ObjectField("countdownText", &V::countdownText),
        ObjectField("progressBar", &V::progressBar),   ObjectField("closeButton", &V::closeButton),
        IntField("breakSeconds", &V::breakSeconds, 1, 60), IntField("readySeconds", &V::readySeconds, 0, 3600),
    };
    type.methods["CloseBreak"] = Bind(&V::CloseBreak);
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& view = static_cast<const V&>(c);
        // An unset object is no problem here; the parts are looked for only once all four objects
        // are set.
        if (!view.breakView || !view.countdownText || !view.progressBar || !view.closeButton) return std::nullopt;
        if (!view.countdownText->label) return FieldProblem{"countdownText", "has no label"};
        if (!view.progressBar->slider) return FieldProblem{"progressBar", "has no slider"};
        if (!view.closeButton->button) return FieldProblem{"closeButton", "has no button"};
        return std::nullopt;
    };
}

RewardedBreakView::~RewardedBreakView() {
    if (videos_) videos_->ReleaseDisplay(*this);
}

void RewardedBreakView::FirstLoad() {
    videos_ = Platform().rewardedVideos;
    if (videos_) videos_->SetDisplay(*this);
}

void RewardedBreakView::ShowBreak(int secondsLeft, std::function<void()> closeEarly) {
    closeEarly_ = std::move(closeEarly);
    // Set before CountDown, which reads it back as the total: from 5 seconds, CountDown(5) puts
    // the bar at 0 and CountDown(2) at 3.
    progressBar->SetSliderMax(static_cast<float>(secondsLeft));
    CountDown(secondsLeft);
    breakView->SetCoversSiblings(true);
    breakView->SetActive(true);
}

void RewardedBreakView::CountDown(int secondsLeft) {
    countdownText->SetText(std::to_string(secondsLeft));
    const float total = progressBar->slider->max;
    progressBar->SetSliderValue(total - static_cast<float>(secondsLeft));
}

void RewardedBreakView::HideBreak() {
    // With the callback gone, a press that comes after the break finds nothing to call.
    closeEarly_ = nullptr;
    breakView->SetActive(false);
}

void RewardedBreakView::CloseBreak() {
    // Taken first: closing hides the view, which forgets the way to close it.
    std::function<void()> close = std::move(closeEarly_);
    // A moved-from std::function may still hold something, so it is emptied by hand.
    closeEarly_ = nullptr;
    if (close) close();
}

}  // namespace lifelong
