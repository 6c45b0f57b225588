// A daily slot: it pays through the controller, keeps its collected mark in the store and shows
// the mark again at the next start.
#include "rewards/Reward.h"

#include <limits>

#include "core/Components.h"
#include "core/GameManager.h"
#include "rewards/DailyReward.h"
#include "platform/Services.h"
#include "rewards/DailyRewardsKeys.h"

namespace lifelong {

// Ties a slot to its content fields, layout parts and two controllers, then keeps its widgets in
// step with the saved mark. LoadDatas only reads that mark; TakeReward pays through DailyReward
// and then writes it. EnableReward and MakeTakeable change widgets alone.
void Reward::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Reward>(); });
    // The bounds are the limits of the members' own types, so index runs from 0 to 255.
    type.fields = {
        IntField("rewardValue", &Reward::rewardValue, std::numeric_limits<std::int16_t>::min(),
                 std::numeric_limits<std::int16_t>::max()),
        IntField("index", &Reward::index, 0, std::numeric_limits<std::uint8_t>::max()),
    };
    type.parts = {
        ButtonPart("RewardTakeButton", &Reward::rewardTakeButton, "Reward"),
        PartField("TakeReward", &Reward::takeRewardText, PartWidget::Label),
        PartField("RewardCollected", &Reward::rewardCollectedObject),
        PartField("RewardName", &Reward::nameText, PartWidget::Label),
    };
    type.controllers = {ControllerField(&Reward::manager), ControllerField(&Reward::daily_)};
    // The index forms the saved key, so two slots sharing one would share a collected mark.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        if (auto clash = KeyClashOf(c)) return FieldProblem{"index", *clash};
        return std::nullopt;
    };
}

void Reward::ShowTakeText(bool collected) {
    takeRewardText->SetText((collected ? daily_->Collected_LN : daily_->Collect_LN).GetText());
}

void Reward::LoadDatas() {
    nameText->SetText(manager->MoneyFormat(rewardValue));
    // A slot never taken reads the default 0; only 1 counts as collected.
    const bool collected = kRewardCollected.Get(*Platform().store, ContentName()) == 1;
    ShowTakeText(collected);
    if (collected) rewardCollectedObject->SetActive(true);
}

void Reward::TakeReward() {
    daily_->RewardTaked(rewardValue);
    kRewardCollected.Set(*Platform().store, ContentName(), 1);
    ShowTakeText(true);
    // A disabled button keeps a second press from paying the slot again.
    rewardTakeButton->SetInteractable(false);
    rewardCollectedObject->SetActive(true);
}

void Reward::EnableReward() {
    rewardTakeButton->SetInteractable(true);
    rewardCollectedObject->SetActive(false);
}

// Unlike EnableReward, this leaves the collected object as it is.
void Reward::MakeTakeable() { rewardTakeButton->SetInteractable(true); }

}  // namespace lifelong
