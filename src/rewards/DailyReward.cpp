// The daily check and the cycle of slots, with the two requests that learn today's date.
#include "rewards/DailyReward.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "rewards/DailyRewardsKeys.h"
#include "rewards/Reward.h"
#include "rewards/WebTime.h"
#include "platform/ActionBinder.h"

namespace lifelong {

namespace {

// Opens one reward slot a day and starts the cycle again after a missed day or a full round.
// FirstLoad gathers the slots, restores the count and sends two requests in turn: one tests the
// connection, the next fills `sDate`. DailyCheck then compares `sDate` with the stored last date,
// so it is of use only once that answer has come. Taking a slot goes through TakeSlot to Reward,
// which raises the stored count; that count is also the index of the slot the next day opens.
bool IsWebAddress(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

}  // namespace

void DailyReward::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<DailyReward>(); });
    type.single = true;
    type.fields = {
        StringField("url", &DailyReward::url, false),
        StringField("urlDate", &DailyReward::urlDate, false),
        FloatField("requestTimeoutSeconds", &DailyReward::requestTimeoutSeconds, false),
        BoolField("isDelete", &DailyReward::isDelete, false),
        ObjectField("dailyRewardsButton", &DailyReward::dailyRewardsButton),
        ObjectField("dailyRewardsPanel", &DailyReward::dailyRewardsPanel),
        TextsField("DailyRewardCollected_LN", &DailyReward::DailyRewardCollected_LN),
        TextsField("Collect_LN", &DailyReward::Collect_LN), TextsField("Collected_LN", &DailyReward::Collected_LN),
    };
    type.controllers = {ControllerField(&DailyReward::gameManager)};
    type.methods["DailyCheck"] = Bind(&DailyReward::DailyCheck);
    // The action called "Reward" runs TakeSlot, which receives the slot itself; the method named
    // Reward takes an index instead.
    type.methods["Reward"] = Bind(&DailyReward::TakeSlot);
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& daily = static_cast<const DailyReward&>(c);
        if (!IsWebAddress(daily.url)) return FieldProblem{"url", "expected a web address starting with http:// or https://"};
        if (!IsWebAddress(daily.urlDate)) {
            return FieldProblem{"urlDate", "expected a web address starting with http:// or https://"};
        }
        // The negated range also refuses NaN, which a plain test for too small or too large would
        // let through.
        if (!(daily.requestTimeoutSeconds > 0 && daily.requestTimeoutSeconds <= 600)) {
            return FieldProblem{"requestTimeoutSeconds", "expected a time-out above 0 and at most 600 seconds"};
        }
        if (daily.dailyRewardsButton && !daily.dailyRewardsButton->button) {
            return FieldProblem{"dailyRewardsButton", "is not a button"};
        }
        return std::nullopt;
    };
}

void DailyReward::FirstLoad() {
    // The type needs its namespace here, since inside this class `Reward` means the method. The
    // slots are gathered before a reset, which walks this list.
    for (lifelong::Reward* slot : GetScreen().All<lifelong::Reward>()) rewards.push_back(slot);
    // Runs before the count is read, so the value loaded next is not the one just deleted.
    if (isDelete) ResetRewards();
    // A count the store holds outside the 8-bit range is kept at its nearest end.
    collectedRewardCount = static_cast<std::uint8_t>(std::clamp(kCollectedRewardCount.Get(*Platform().store), 0, 255));
    CheckInternet();
}

void DailyReward::CheckInternet() {
    const WebTimeAddresses addresses = WebTimeAddressesFor(Platform(), url, urlDate);
    Screen* screen = &GetScreen();
    const std::uint32_t id = Object().Id();
    // Found again by id when the answer comes: a reload may have replaced the screen meanwhile.
    GetWebBody(Platform(), addresses.url, requestTimeoutSeconds, [screen, id](const std::string& body) {
        SceneObject* object = screen->FindById(id);
        DailyReward* self = object ? object->GetComponent<DailyReward>() : nullptr;
        if (!self) return;
        // Without a connection there is no date to check, so the button is hidden and the second
        // request is not sent.
        if (body.empty()) {
            self->Platform().log->Error("Not connection");
            if (self->dailyRewardsButton) self->dailyRewardsButton->SetActive(false);
            return;
        }
        self->Platform().log->Info("Connection success");
        self->CheckDate();
    });
}

void DailyReward::CheckDate() {
    const WebTimeAddresses addresses = WebTimeAddressesFor(Platform(), url, urlDate);
    Screen* screen = &GetScreen();
    const std::uint32_t id = Object().Id();
    GetWebBody(Platform(), addresses.urlDate, requestTimeoutSeconds, [screen, id](const std::string& body) {
        SceneObject* object = screen->FindById(id);
        DailyReward* self = object ? object->GetComponent<DailyReward>() : nullptr;
        // Only stores the text; no slot opens until DailyCheck runs.
        if (self) self->sDate = CutServiceDate(body, *self->Platform().log);
    });
}

void DailyReward::DailyCheck() {
    KeyValueStore& store = *Platform().store;
    const std::string old = kPlayDateOld.Get(store);
    // No stored date means no earlier check: the first slot opens at once and today's text becomes
    // the date to compare with next time.
    if (old.empty()) {
        Platform().log->Info("First Game");
        Platform().log->Info("First Reward");
        EnableSlot(0);
        kPlayDateOld.Set(store, sDate);
        return;
    }
    const auto now = CalendarDate::Parse(sDate);
    const auto before = CalendarDate::Parse(old);
    // If either date cannot be read, nothing changes, and the check can be run again later.
    if (!now || !before) return;
    // Set before the branches below, because StoreToday writes `_dateNow`.
    _dateNow = *now;
    _dateOld = *before;
    const std::int64_t days = CalendarDate::DaysBetween(_dateOld, _dateNow);
    if (days < 0) {
        // A last date after today came from a broken answer; left to stand it would hold the
        // rewards back until that day came.
        Platform().log->Error("The last reward date " + old + " is after today " + sDate +
                              ": the rewards start again from today");
        ResetRewards();
        return;
    }
    // Same day: the stored date and the slots stay as they are.
    if (days == 0) return;
    // A day was missed. From 3 May to 5 May is 2 days, so the cycle starts again; 3 May to 4 May
    // is 1 and goes on.
    if (days >= 2) {
        ResetRewards();
        return;
    }
    // With 7 slots and 2 taken, the slot at index 2, the third, opens. With all 7 taken, the cycle
    // starts again. The count rises on taking, not on opening, so a slot left untaken yesterday is
    // the one opened today.
    if (collectedRewardCount < rewards.size()) {
        EnableSlot(collectedRewardCount);
    } else {
        ResetRewards();
    }
    StoreToday();
}

// `count` is the slot's index in `rewards`; one past the end is ignored and leaves the stored
// count alone.
void DailyReward::Reward(std::size_t count) {
    if (count >= rewards.size()) return;
    rewards[count]->TakeReward();
    RewardCollected();
}

void DailyReward::RewardCollected() {
    // Stops at 255, since one more would wrap the 8-bit count to 0 and send the player back to the
    // first slot.
    if (collectedRewardCount < UINT8_MAX) ++collectedRewardCount;
    kCollectedRewardCount.Set(*Platform().store, collectedRewardCount);
}

// Clears the count, the last date and each slot's collected mark, then opens the first slot and
// stores today. The date key therefore holds a value again at the end, and the next DailyCheck
// does not take this for a first game.
void DailyReward::ResetRewards() {
    KeyValueStore& store = *Platform().store;
    collectedRewardCount = 0;
    kCollectedRewardCount.Delete(store);
    kPlayDateOld.Delete(store);
    for (const lifelong::Reward* slot : rewards) {
        kRewardCollected.Set(store, slot->ContentName(), 0);
        Platform().log->Info(slot->ContentName() + ". ödül silindi");
    }
    EnableSlot(0);
    StoreToday();
}

// The bounds test also covers a screen with no slots, where even slot 0 does not exist.
void DailyReward::EnableSlot(std::size_t slot) {
    if (slot < rewards.size()) rewards[slot]->MakeTakeable();
}

void DailyReward::StoreToday() { kPlayDateOld.Set(*Platform().store, _dateNow.DateTimeText()); }

// A slot's take button hands its own slot, whose place in `rewards` is the count.
void DailyReward::TakeSlot(lifelong::Reward& slot) {
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // A slot that is not in the list matches nothing and is not taken.
        if (rewards[i] == &slot) Reward(i);
    }
}

// Pays `value` into the player's money before the message appears. `gameManager` is used without a
// null test, so it must be set by then.
void DailyReward::RewardTaked(std::int16_t value) {
    gameManager->SetMoney(gameManager->money + value);
    gameManager->Message(DailyRewardCollected_LN.GetText(), gameManager->Completed_LN.GetText(), gameManager->green);
}

void DailyReward::LoadSlotsStep() {
    // Asks the screen for the slots instead of using `rewards`, so this step does not depend on
    // FirstLoad having run.
    for (lifelong::Reward* slot : GetScreen().All<lifelong::Reward>()) slot->LoadDatas();
}

}  // namespace lifelong
