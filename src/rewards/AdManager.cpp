// The ad buttons of the layout name the boost they buy; the manager passes that name to the
// service as the placement and reads it back from the event when the video ends.
#include "rewards/AdManager.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/ActionBinder.h"
#include "platform/Screen.h"
#include "platform/Services.h"

namespace lifelong {

namespace {

// Links the layout's ad buttons to the rewarded-video service. FirstLoad subscribes and reveals
// the buttons, a press asks for a video, and the completed or skipped event leads to a grant or a
// message. Meanwhile ShowWait keeps a countdown on the buttons, rescheduling itself through
// waitTick_. Without a service, FirstLoad stops before subscribing and presses do nothing.
constexpr std::string_view kWaitLabelName = "AdWait";

// Only the first {0} is replaced: "Wait {0} s" with 5 gives "Wait 5 s". A text without the mark
// gets the number at its end, so "Wait" gives "Wait 5".
std::string WithSeconds(const DynamicText& text, int seconds) {
    std::string words = text.GetText();
    const std::size_t at = words.find("{0}");
    if (at == std::string::npos) return words + " " + std::to_string(seconds);
    return words.replace(at, 3, std::to_string(seconds));
}

}  // namespace

void AdManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<AdManager>(); });
    type.single = true;
    type.fields = {ObjectField("waitTemplate", &AdManager::waitTemplate),
                   TextsField("NotCompleted_LN", &AdManager::NotCompleted_LN),
                   TextsField("RewardLost_LN", &AdManager::RewardLost_LN),
                   TextsField("AdWait_LN", &AdManager::AdWait_LN), TextsField("NextVideo_LN", &AdManager::NextVideo_LN)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& ads = static_cast<const AdManager&>(c);
        // The countdown writes its text on copies of the template, so one without a label is
        // refused. Leaving the template out is allowed and means no countdown labels.
        if (ads.waitTemplate && !ads.waitTemplate->label) return FieldProblem{"waitTemplate", "has no label"};
        return std::nullopt;
    };
    type.controllers = {ControllerField(&AdManager::manager)};
    type.methods[std::string(kShowAction)] = Bind(&AdManager::ShowRewardedAds);
}

AdManager::~AdManager() {
    // The service keeps a subscription to this object, so it must end here or a later event would
    // reach a destroyed listener.
    if (videos_) videos_->Unsubscribe(*this);
}

void AdManager::FirstLoad() {
    videos_ = Platform().rewardedVideos;
    if (!videos_) return;
    if (!videos_->IsInitialised()) videos_->Initialise();
    videos_->Subscribe(*this);
    ShowAdButtons();
}

void AdManager::ShowAdButtons() {
    std::vector<SceneObject*> adButtons;
    for (SceneObject* button : GetScreen().Buttons()) {
        if (!BindingsCall(button->button->click, kShowAction, nullptr)) continue;
        button->SetActive(true);
        adButtons.push_back(button);
    }
    AddWaitLabels(adButtons);
    ShowWait();
}

void AdManager::AddWaitLabels(const std::vector<SceneObject*>& buttons) {
    if (!waitTemplate) return;
    for (SceneObject* button : buttons) {
        auto copy = waitTemplate->Clone();
        copy->SetName(std::string(kWaitLabelName));
        copy->SetActive(false);
        // The button takes ownership of the copy; waitLabels_ only points at it.
        waitLabels_.push_back(&button->AddChild(std::move(copy)));
    }
}

int AdManager::SecondsUntilReady() const {
    // Rounded up, so 0.2 seconds left still counts as 1.
    return videos_ ? static_cast<int>(std::ceil(videos_->SecondsUntilReady())) : 0;
}

void AdManager::ShowWait() {
    waitTick_ = 0;
    const double left = videos_ ? videos_->SecondsUntilReady() : 0;
    const int seconds = static_cast<int>(std::ceil(left));
    for (SceneObject* label : waitLabels_) {
        if (seconds > 0) label->SetText(WithSeconds(AdWait_LN, seconds));
        label->SetActive(seconds > 0);
    }
    // Sleeps just until the shown number changes: with 4.3 seconds left the label reads 5 and the
    // next call comes after 0.3 seconds, when 4 remain.
    if (seconds > 0) waitTick_ = Platform().scheduler->CallOnce(left - (seconds - 1), [this] { ShowWait(); });
}

// A video that is neither ready nor has seconds left to wait makes the press pass in silence.
void AdManager::ShowRewardedAds(SceneObject& button) {
    if (!videos_) return;
    if (videos_->IsReady(button.Name())) {
        videos_->Show(button.Name());
    } else if (const int seconds = SecondsUntilReady(); seconds > 0 && manager) {
        manager->Message(WithSeconds(NextVideo_LN, seconds));
    }
}

bool AdManager::Listening() const { return manager && Object().ActiveInHierarchy(); }

void AdManager::RewardedVideoCompleted(const std::string&, const std::string& placement) {
    // ShowWait forgets the old id and may start a new tick, so a pending one is cancelled first;
    // otherwise two countdowns would run side by side.
    if (waitTick_) Platform().scheduler->Cancel(waitTick_);
    ShowWait();
    if (Listening()) manager->GrantAd(placement);
}

// A video shown for a name that grants nothing (the runner's `ad show` of any name) has no reward to lose.
void AdManager::RewardedVideoSkipped(const std::string&, const std::string& placement) {
    if (waitTick_) Platform().scheduler->Cancel(waitTick_);
    ShowWait();
    if (Listening() && manager->HasAdGrant(placement)) {
        manager->Message(RewardLost_LN.GetText(), NotCompleted_LN.GetText(), manager->red);
    }
}

}  // namespace lifelong
