// The daily rewards: one slot a day, in order, dated by the web time service and never by the
// device's clock. A missed day, or the day after the last slot, starts the cycle over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CalendarDate.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Reward;

class DailyReward : public Component {
public:
    static constexpr std::string_view kTypeName = "DailyReward";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // Resets when `isDelete`, reads the count and asks the web time service.
    void FirstLoad() override;

    void DailyCheck();
    // Takes the slot at `count` in `rewards` and counts it.
    void Reward(std::size_t count);
    void TakeSlot(lifelong::Reward& slot);
    void RewardCollected();
    // A slot taken: its money, and the message that says so.
    void RewardTaked(std::int16_t value);
    void LoadSlotsStep();
    void ResetRewards();
    void CheckInternet();
    void CheckDate();

    std::string url = "https://example.com/";
    std::string urlDate = "http://worldclockapi.com/api/json/est/now";
    // Neither request may hold the feature for the run: each fails after this long.
    double requestTimeoutSeconds = 10;
    std::string sDate;
    bool isDelete = false;
    std::uint8_t collectedRewardCount = 0;
    // Every slot on the screen, in tree order: the first day's first.
    std::vector<lifelong::Reward*> rewards;
    SceneObject* dailyRewardsButton = nullptr;
    SceneObject* dailyRewardsPanel = nullptr;
    CalendarDate _dateNow = CalendarDate::Min();
    CalendarDate _dateOld = CalendarDate::Min();
    DynamicText DailyRewardCollected_LN, Collect_LN, Collected_LN;

private:
    void EnableSlot(std::size_t slot);
    // Offers the slot unless a slot was already paid on today's date: whatever the service's
    // dates do (backwards, forwards, a broken one), no date pays two slots.
    void Offer(std::size_t slot);
    bool PaidOn(const std::string& day) const;
    void NotePaid(const std::string& day);
    std::string Today() const;
    void StoreToday();

    GameManager* gameManager = nullptr;
};

}  // namespace lifelong
