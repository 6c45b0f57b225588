// The ad buttons of the layout name the boost they buy; the manager passes that name to the
// service as the placement and reads it back from the event when the video ends.
#include "rewards/AdManager.h"

#include "core/GameManager.h"
#include "platform/ActionBinder.h"
#include "platform/Screen.h"
#include "platform/Services.h"

namespace lifelong {

void AdManager::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<AdManager>(); });
    type.single = true;
    type.fields = {TextsField("NotCompleted_LN", &AdManager::NotCompleted_LN),
                   TextsField("RewardLost_LN", &AdManager::RewardLost_LN)};
    type.controllers = {ControllerField(&AdManager::manager)};
    type.methods[std::string(kShowAction)] = Bind(&AdManager::ShowRewardedAds);
}

AdManager::~AdManager() {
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
    for (SceneObject* button : GetScreen().Buttons()) {
        if (BindingsCall(button->button->click, kShowAction, nullptr)) button->SetActive(true);
    }
}

void AdManager::ShowRewardedAds(SceneObject& button) {
    if (!videos_ || !videos_->IsReady(button.Name())) return;
    videos_->Show(button.Name());
}

bool AdManager::Listening() const { return manager && Object().ActiveInHierarchy(); }

void AdManager::RewardedVideoCompleted(const std::string&, const std::string& placement) {
    if (Listening()) manager->GrantAd(placement);
}

// A video shown for a name that grants nothing (the runner's `ad show` of any name) has no reward to lose.
void AdManager::RewardedVideoSkipped(const std::string&, const std::string& placement) {
    if (Listening() && manager->HasAdGrant(placement)) {
        manager->Message(RewardLost_LN.GetText(), NotCompleted_LN.GetText(), manager->red);
    }
}

}  // namespace lifelong
