// The controller's side of the rewarded videos and the bonus pop-up: granting a watched video's
// boost by its ad name, the loss of a skipped one, and the bonus item with its money.
#include <utility>

#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "rewards/BonusObject.h"

namespace lifelong {

namespace {

// The bonus is drawn between a tenth and a quarter of the money the player has.
constexpr float kLeastBonusShare = 0.1f;
constexpr float kMostBonusShare = 0.25f;

}  // namespace

void GameManager::AddAdGrant(std::string adName, std::function<void()> grant) {
    adGrants_[std::move(adName)] = std::move(grant);
}

void GameManager::RewardedAdCompleted(const std::string& adName) { AdWatched(adName); }

void GameManager::AdWatched(const std::string& adName) {
    auto grant = adGrants_.find(adName);
    if (grant != adGrants_.end()) grant->second();
}

void GameManager::RewardedAdSkipped() { Message(RewardLost_LN.GetText(), NotCompleted_LN.GetText(), red); }

void GameManager::BonusObjectCreated() {
    if (bonusObject && canvas) {
        const int x = Platform().random->Range(-1, 2);
        auto copy = bonusObject->Clone();
        copy->SetName("BonusItem");
        copy->SetActive(true);
        copy->SetStyle(std::string(BonusObject::ColumnStyle(x)));
        SceneObject& item = canvas->AddChild(std::move(copy));
        if (BonusObject* bonus = item.GetComponent<BonusObject>()) bonus->Start(x);
    }
    // A debt offers no bonus: a share of it would take money away.
    const float base = money > 0 ? money : 0.0f;
    bonusMoney = Platform().random->Range(base * kLeastBonusShare, base * kMostBonusShare);
    if (bonusMoneyText) bonusMoneyText->SetText(MoneyFormat(bonusMoney));
    if (bonusAdButton) bonusAdButton->SetInteractable(true);
}

// The button closes first, so a second video cannot pay the same bonus again.
void GameManager::BonusCollected() {
    if (bonusAdButton) bonusAdButton->SetInteractable(false);
    SetMoney(money + bonusMoney);
    Message(YouWin_LN.GetText() + " " + MoneyFormat(bonusMoney), Great_LN.GetText(), green);
}

}  // namespace lifelong
