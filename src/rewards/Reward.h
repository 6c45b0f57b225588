// One slot of the daily rewards: the money it pays, its index in its saved key, its take button
// (whose "TakeReward" label says collect or collected), its collected mark and its amount label.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"

namespace lifelong {

class DailyReward;
class GameManager;

class Reward : public Component {
public:
    static constexpr std::string_view kTypeName = "Reward";
    std::string_view TypeName() const override { return kTypeName; }
    // The index, which forms the slot's saved key ("reward_<index>_collected").
    std::string ContentName() const override { return std::to_string(index); }
    static void Register(ComponentRegistry& registry);

    // Shows the amount and whether the slot is taken; the button's interactable state is left
    // as the layout has it.
    void LoadDatas();
    // Pays the slot, marks it taken and disables its button.
    void TakeReward();
    void EnableReward();
    // Only the day check enables a slot's button.
    void MakeTakeable();

    std::int16_t rewardValue = 0;
    std::uint8_t index = 0;

private:
    void ShowTakeText(bool collected);

    GameManager* manager = nullptr;
    DailyReward* daily_ = nullptr;
    SceneObject* rewardTakeButton = nullptr;
    SceneObject* takeRewardText = nullptr;
    SceneObject* rewardCollectedObject = nullptr;
    SceneObject* nameText = nullptr;
};

}  // namespace lifelong
