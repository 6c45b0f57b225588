// Daily rewards: the cycle of slots as the day check finds it (first check, same day, next day,
// a missed day, after the last slot), what taking a slot pays and keeps, `isDelete`, the
// connectivity test that hides the button offline, every kind of bad date answer, and the
// device's clock, which never counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "WebTimeStandIn.h"
#include "core/GameManager.h"
#include "platform/SceneObject.h"
#include "rewards/DailyReward.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::DateAnswer;
using test::DayAfter;

constexpr const char* kSlots = "rewards/catalogue/dailyrewards.json";
constexpr const char* kFirstDay = "2027-01-01";

struct Slot {
    int index;
    int value;
};

std::vector<Slot> ShippedSlots() {
    std::vector<Slot> slots;
    for (const auto& entry : test::ShippedJson(kSlots)["entries"]) {
        slots.push_back({entry["index"].get<int>(), entry["rewardValue"].get<int>()});
    }
    return slots;
}

std::string SlotPath(int slot) { return "%Reward:" + std::to_string(ShippedSlots().at(static_cast<std::size_t>(slot)).index); }
std::string CollectedKey(int slot) {
    return "reward_" + std::to_string(ShippedSlots().at(static_cast<std::size_t>(slot)).index) + "_collected";
}

// The slots whose take button can be pressed, by their place in the row.
std::vector<int> Offered(CustomGame& game) {
    std::vector<int> offered;
    for (std::size_t i = 0; i < ShippedSlots().size(); ++i) {
        if (game.At(SlotPath(static_cast<int>(i)) + "/RewardTakeButton").button->interactable) {
            offered.push_back(static_cast<int>(i));
        }
    }
    return offered;
}

// One start of the game on the service's `day`, its answers given and its slots loaded.
void StartOn(CustomGame& game, const std::string& day) {
    game.Restart();
    test::AnswerWebTime(game, DateAnswer(day));
    game.Wait(3);
    game.LogLines();
}

// A start on `day`, then the daily-rewards button pressed.
void CheckOn(CustomGame& game, const std::string& day) {
    StartOn(game, day);
    game.Click("DailyRewardsButton");
}

void Take(CustomGame& game, int slot) {
    game.Click(SlotPath(slot) + "/RewardTakeButton");
    game.Click("@errorObject/CloseButton");
}

// One day of a history: the check on the day `daysLater` after the first, then the slots taken.
struct Day {
    int daysLater;
    std::vector<int> take;
};

struct History {
    const char* name;
    std::vector<Day> days;
    std::vector<int> offered;  // after the last check
    int count;                 // slots taken in the cycle after the last check
    std::string storedDate;    // "PlayDateOld" after the last check
};

TEST(DailyRewardsTest, TheDayCheckFollowsTheCycleOfSlots) {
    const int n = static_cast<int>(ShippedSlots().size());
    ASSERT_GE(n, 7);
    std::vector<Day> everySlot;
    for (int i = 0; i < n; ++i) everySlot.push_back({i, {i}});
    std::vector<Day> afterTheLast = everySlot;
    afterTheLast.push_back({n, {}});
    const std::string day = DayAfter(kFirstDay, 1) + " 00:00:00";
    const History histories[] = {
        {"the first check ever", {{0, {}}}, {0}, 0, kFirstDay},
        {"slot 1 taken, a second check the same day", {{0, {0}}, {0, {}}}, {}, 1, kFirstDay},
        {"the next day offers slot 2", {{0, {0}}, {1, {}}}, {1}, 1, day},
        {"a slot not taken yesterday is offered again", {{0, {0}}, {1, {}}, {2, {}}}, {1}, 1,
         DayAfter(kFirstDay, 2) + " 00:00:00"},
        {"two days later the cycle starts over", {{0, {0}}, {1, {1}}, {3, {}}}, {0}, 0,
         DayAfter(kFirstDay, 3) + " 00:00:00"},
        {"an earlier service date starts the cycle again from it", {{0, {0}}, {-1, {}}}, {0}, 0,
         DayAfter(kFirstDay, -1) + " 00:00:00"},
        {"every slot taken on its day", everySlot, {}, n, DayAfter(kFirstDay, n - 1) + " 00:00:00"},
        {"the day after the last slot starts over", afterTheLast, {0}, 0, DayAfter(kFirstDay, n) + " 00:00:00"},
    };
    for (const History& history : histories) {
        SCOPED_TRACE(history.name);
        CustomGame game([](test::ContentFiles&) {});
        game.Services().timeService = test::kTimeService;
        for (const Day& d : history.days) {
            CheckOn(game, DayAfter(kFirstDay, d.daysLater));
            for (int slot : d.take) Take(game, slot);
        }
        EXPECT_EQ(Offered(game), history.offered);
        EXPECT_EQ(game.First<DailyReward>().collectedRewardCount, history.count);
        EXPECT_EQ(game.StoredString("PlayDateOld"), history.storedDate);
        if (history.offered == std::vector<int>{0} && history.count == 0 && history.days.size() > 1) {
            for (int i = 0; i < n; ++i) EXPECT_EQ(game.StoredInt(CollectedKey(i)), 0) << "slot " << i;
            EXPECT_FALSE(game.Store().HasKey("CollectedRewardCount"));
        }
    }
}

TEST(DailyRewardsTest, TheFirstCheckAndAResetSayWhatTheyDo) {
    CustomGame game([](test::ContentFiles&) {});
    game.Services().timeService = test::kTimeService;
    CheckOn(game, kFirstDay);
    EXPECT_EQ(game.LogLines(), (std::vector<std::string>{"info: First Game", "info: First Reward"}));
    CheckOn(game, DayAfter(kFirstDay, 2));
    std::vector<std::string> reset;
    for (const Slot& slot : ShippedSlots()) reset.push_back("info: " + std::to_string(slot.index) + ". ödül silindi");
    EXPECT_EQ(game.LogLines(), reset);
}

TEST(DailyRewardsTest, TakingASlotPaysItsValueAndKeepsItsMarkAfterARestart) {
    CustomGame game([](test::ContentFiles&) {});
    game.Services().timeService = test::kTimeService;
    CheckOn(game, kFirstDay);
    const float before = game.Manager().GetMoney();
    game.Click(SlotPath(0) + "/RewardTakeButton");
    EXPECT_EQ(game.Manager().GetMoney(), before + static_cast<float>(ShippedSlots()[0].value));
    EXPECT_EQ(game.StoredFloat("money"), game.Manager().GetMoney());
    EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("DailyRewardCollected_LN"));
    EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("Completed_LN"));
    EXPECT_EQ(game.At("@errorHeaderColor").image->color, game.Manager().green);
    EXPECT_EQ(game.StoredInt(CollectedKey(0)), 1);
    EXPECT_EQ(game.StoredInt("CollectedRewardCount"), 1);
    EXPECT_FALSE(game.At(SlotPath(0) + "/RewardTakeButton").button->interactable);
    EXPECT_TRUE(game.At(SlotPath(0) + "/RewardCollected").ActiveSelf());
    EXPECT_EQ(game.At(SlotPath(0) + "//TakeReward").Text(), test::MessageText("Collected_LN"));

    StartOn(game, kFirstDay);
    EXPECT_EQ(game.At(SlotPath(0) + "//TakeReward").Text(), test::MessageText("Collected_LN"));
    EXPECT_TRUE(game.At(SlotPath(0) + "/RewardCollected").ActiveSelf());
    EXPECT_EQ(game.At(SlotPath(1) + "//TakeReward").Text(), test::MessageText("Collect_LN"));
    EXPECT_FALSE(game.At(SlotPath(1) + "/RewardCollected").ActiveSelf());
    EXPECT_EQ(game.At(SlotPath(0) + "/RewardName").Text(), game.Manager().MoneyFormat(static_cast<float>(ShippedSlots()[0].value)));
    EXPECT_TRUE(Offered(game).empty()) << "only the day check enables a slot";
}

// `isDelete` resets at every load and stores the earliest date, so the next check resets again.
TEST(DailyRewardsTest, IsDeleteResetsAtEveryLoad) {
    CustomGame game([](test::ContentFiles& files) {
        test::EditLayout(files, test::ComponentOfType("DailyReward"), [](test::ContentJson& c) { c["isDelete"] = true; });
    });
    game.Services().timeService = test::kTimeService;
    game.Store().SetString("PlayDateOld", kFirstDay);
    game.Store().SetInt("CollectedRewardCount", 3);
    game.Store().SetInt(CollectedKey(0), 1);
    StartOn(game, kFirstDay);
    EXPECT_EQ(game.First<DailyReward>().collectedRewardCount, 0);
    EXPECT_EQ(game.StoredInt(CollectedKey(0)), 0);
    EXPECT_EQ(game.StoredString("PlayDateOld"), "0001-01-01 00:00:00");
    EXPECT_EQ(Offered(game), std::vector<int>{0});
    game.Click("DailyRewardsButton");
    EXPECT_EQ(game.StoredString("PlayDateOld"), std::string(kFirstDay) + " 00:00:00");
    EXPECT_EQ(Offered(game), std::vector<int>{0});
}

// Offline (no answer, or no answer in time): the button is hidden for the run, and said so.
TEST(DailyRewardsTest, OfflineTheButtonIsHiddenAndTheLogSaysSo) {
    for (bool timesOut : {false, true}) {
        SCOPED_TRACE(timesOut ? "no answer in time" : "an empty answer");
        CustomGame game([](test::ContentFiles&) {});
        game.Services().timeService = test::kTimeService;
        game.Start();
        EXPECT_TRUE(game.At("DailyRewardsButton").ActiveSelf());
        if (timesOut) {
            game.Wait(10.5);
        } else {
            test::AnswerWebTime(game, DateAnswer(kFirstDay), "");
        }
        EXPECT_FALSE(game.At("DailyRewardsButton").ActiveSelf());
        const std::vector<std::string> lines = game.LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "error: Not connection"), lines.end());
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "info: Connection success"), lines.end());
    }
}

// Both requests go to the host's time service when it names one, else to the content's addresses.
TEST(DailyRewardsTest, TheRequestsGoToTheTimeServiceOrTheContentsAddresses) {
    const test::ContentJson daily = test::ShippedObject(test::ComponentOfType("DailyReward"));
    for (const std::string service : {"", "http://127.0.0.1:4321"}) {
        SCOPED_TRACE(service);
        CustomGame game([](test::ContentFiles&) {});
        game.Services().timeService = service;
        game.Start();
        const std::string url = service.empty() ? daily["url"].get<std::string>() : service + "/";
        const std::string urlDate = service.empty() ? daily["urlDate"].get<std::string>() : service + "/api/json/est/now";
        std::vector<OutsideRequest> asked = game.Services().requests->Pending();
        ASSERT_FALSE(asked.empty());
        for (const OutsideRequest& request : asked) EXPECT_EQ(request.fields.at(0).second, url);
        EXPECT_DOUBLE_EQ(std::stod(asked.front().fields.at(1).second), daily["requestTimeoutSeconds"].get<double>());
        game.Host().Answer(asked.front().id, "ok");
        asked = game.Services().requests->Pending();
        EXPECT_EQ(asked.back().fields.at(0).second, urlDate);
    }
}

// A check with a stored date, after each kind of bad date answer, changes nothing; the log
// says why an answer that came was refused.
TEST(DailyRewardsTest, ABadDateAnswerLeavesTheCycleAsItWas) {
    const std::string marker = "{\"currentDateTime\":\"";
    const std::string again = ",\"currentDateTime\":\"";
    struct Case {
        const char* name;
        std::string body;
        std::string why;  // logged; empty where nothing came
    };
    const std::string noDate = "no date of the years 2000 to 2199";
    const Case cases[] = {
        {"an empty answer", "", ""},
        {"cut short", marker + "2027-01", "the date cut short"},
        {"not JSON", "<html>hello</html>", "no date in it"},
        {"the marker twice, the first not a date", marker + "soon\"" + again + DayAfter(kFirstDay, 1) + "\"}",
         "the date given twice"},
        {"the marker twice, both dates", marker + DayAfter(kFirstDay, 1) + "T00:00-05:00\"" + again + "2099-01-01T00:00-05:00\"}",
         "the date given twice"},
        {"not a date", marker + "2027-02-30T00:00-05:00\"}", noDate},
        {"far in the past", marker + "0001-01-01T00:00-05:00\"}", noDate},
        {"far in the future", marker + "9999-12-31T00:00-05:00\"}", noDate},
        {"larger than a body is read", marker + DayAfter(kFirstDay, 1) + "\"," + std::string(70000, ' ') + "}", ""},
        {"no marker", "{\"currentDateTime\": \"" + DayAfter(kFirstDay, 1) + "\"}", "no date in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomGame game([](test::ContentFiles&) {});
        game.Services().timeService = test::kTimeService;
        CheckOn(game, kFirstDay);
        Take(game, 0);
        game.Restart();
        test::AnswerWebTime(game, c.body);
        game.Wait(3);
        game.Click("DailyRewardsButton");
        EXPECT_TRUE(Offered(game).empty());
        EXPECT_EQ(game.StoredString("PlayDateOld"), kFirstDay);
        EXPECT_EQ(game.StoredInt(CollectedKey(0)), 1);
        EXPECT_EQ(game.StoredInt("CollectedRewardCount"), 1);
        const std::vector<std::string> lines = game.LogLines();
        const auto refused = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("error: Date answer refused: ");
        });
        if (c.why.empty()) {
            EXPECT_EQ(refused, lines.end()) << *refused;
        } else {
            ASSERT_NE(refused, lines.end());
            EXPECT_EQ(*refused, "error: Date answer refused: " + c.why);
        }
    }
}

// A last date after the service's today (an answer of 2099 once taken) holds nothing back: the
// cycle starts again from today, said in the log, and goes on from there the next day.
TEST(DailyRewardsTest, ALastDateAfterTodayStartsTheCycleAgainFromToday) {
    CustomGame game([](test::ContentFiles&) {});
    game.Services().timeService = test::kTimeService;
    CheckOn(game, "2099-01-01");
    Take(game, 0);
    ASSERT_EQ(game.StoredString("PlayDateOld"), "2099-01-01");
    CheckOn(game, kFirstDay);
    EXPECT_EQ(Offered(game), std::vector<int>{0});
    EXPECT_EQ(game.StoredString("PlayDateOld"), std::string(kFirstDay) + " 00:00:00");
    EXPECT_EQ(game.StoredInt(CollectedKey(0)), 0);
    const std::vector<std::string> lines = game.LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "error: The last reward date 2099-01-01 is after today " + std::string(kFirstDay) +
                            ": the rewards start again from today"),
              lines.end());
    Take(game, 0);
    CheckOn(game, DayAfter(kFirstDay, 1));
    EXPECT_EQ(Offered(game), std::vector<int>{1});
}

// A first check before a usable date stores the empty text and offers slot 1; the next check,
// with a date, finds no stored date to count from and starts as a first check again. An answer
// whose date is no date, or one far in the future, is stored as no date at all, so it cannot stop
// the checks of the days after.
TEST(DailyRewardsTest, AFirstCheckWithoutADateStoresTheEmptyText) {
    for (const std::string& answer : {std::string("no date here"), std::string("{\"currentDateTime\":\"hello world\"}"),
                                     std::string("{\"currentDateTime\":\"9999-12-31T00:00-05:00\"}")}) {
        SCOPED_TRACE(answer);
        CustomGame game([](test::ContentFiles&) {});
        game.Services().timeService = test::kTimeService;
        game.Restart();
        test::AnswerWebTime(game, answer);
        game.Wait(3);
        game.Click("DailyRewardsButton");
        EXPECT_EQ(Offered(game), std::vector<int>{0});
        EXPECT_TRUE(game.Store().HasKey("PlayDateOld"));
        EXPECT_EQ(game.StoredString("PlayDateOld"), "");
        CheckOn(game, kFirstDay);
        EXPECT_EQ(game.StoredString("PlayDateOld"), kFirstDay);
    }
}

// Whatever the store holds under the cycle's keys, the next day's check neither crashes nor
// offers a slot that is not there.
TEST(DailyRewardsTest, WhateverTheStoreHoldsTheCheckStaysInTheRow) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> put;
        std::vector<int> offered;
    };
    const std::string yesterday = DayAfter(kFirstDay, -1);
    const Case cases[] = {
        {"a negative count", [&](KeyValueStore& s) { s.SetString("PlayDateOld", yesterday); s.SetInt("CollectedRewardCount", -5); }, {0}},
        {"a count past the row", [&](KeyValueStore& s) { s.SetString("PlayDateOld", yesterday); s.SetInt("CollectedRewardCount", 1000); }, {0}},
        {"a stored date that is not a date", [](KeyValueStore& s) { s.SetString("PlayDateOld", "hello"); }, {}},
        {"a stored date of another type", [](KeyValueStore& s) { s.SetInt("PlayDateOld", 20270101); }, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomGame game([](test::ContentFiles&) {});
        game.Services().timeService = test::kTimeService;
        c.put(game.Store());
        CheckOn(game, kFirstDay);
        EXPECT_EQ(Offered(game), c.offered);
    }
}

// The device's date moves on; the service's does not: nothing new is offered.
TEST(DailyRewardsTest, TheDeviceClockChangesNothing) {
    CustomGame game([](test::ContentFiles&) {});
    game.Services().timeService = test::kTimeService;
    game.Services().today = [] { return std::string("2027-01-01"); };
    CheckOn(game, kFirstDay);
    Take(game, 0);
    for (const char* device : {"2027-01-02", "2027-01-05", "2030-06-01", "1999-01-01"}) {
        SCOPED_TRACE(device);
        game.Services().today = [device] { return std::string(device); };
        CheckOn(game, kFirstDay);
        EXPECT_TRUE(Offered(game).empty());
        EXPECT_EQ(game.StoredString("PlayDateOld"), kFirstDay);
        EXPECT_EQ(game.StoredInt("CollectedRewardCount"), 1);
    }
}

}  // namespace
}  // namespace lifelong
