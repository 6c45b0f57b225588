// Campaigns and promo codes: each code pays its gems once per life while the campaign of its
// name is active (both ends of the window included), and is refused otherwise, in lower case,
// offline, before the date has come, and for any other text; a seasonal campaign active today
// changes the loading-screen and background pictures; each campaign logs its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "WebTimeStandIn.h"
#include "core/GameManager.h"
#include "platform/CalendarDate.h"
#include "platform/SceneObject.h"
#include "rewards/Campaign.h"
#include "rewards/PromoCodes.h"
#include "family/ChildrenController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::DateAnswer;
using test::DayAfter;

constexpr const char* kCampaigns = "rewards/catalogue/campaigns.json";

struct Code {
    const char* code;
    int gems;
};

// What each code pays.
constexpr Code kCodes[] = {{"GIFTBOX42X", 10}, {"HOLIDAYFUN", 20}, {"SNOWFLAKEPARTY", 10}, {"FROSTYMORNINGS", 10}};

std::string StartOf(const std::string& campaign) { return test::ShippedEntry(kCampaigns, campaign)["startDate"]; }
std::string EndOf(const std::string& campaign) { return test::ShippedEntry(kCampaigns, campaign)["endDate"]; }

std::unique_ptr<CustomGame> GameOn(const std::string& dateBody, const std::string& online = "ok") {
    auto game = test::WebTimeGame();
    game->Start();
    test::AnswerWebTime(*game, dateBody, online);
    game->Wait(3);
    game->LogLines();
    game->Sounds();
    return game;
}

// Types the code in the settings' field and presses its button.
void Apply(CustomGame& game, const std::string& code) {
    if (!game.At("//SettingsPanel").ActiveSelf()) game.Manager().OpenPanel(&game.At("//SettingsPanel"));
    game.At("CodeInput").SetInputText(code);
    game.Click("ApplyPromoButton");
}

void ExpectRefused(CustomGame& game, std::int32_t gemsBefore) {
    EXPECT_EQ(game.Manager().GetGem(), gemsBefore);
    EXPECT_EQ(game.At("@errorHeader").Text(), test::MessageText("InvalidValue_LN"));
    EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("PleaseEnterValue_LN"));
    EXPECT_EQ(game.At("@errorHeaderColor").image->color, game.Manager().red);
    game.Click("@errorObject/CloseButton");
}

TEST(CampaignsTest, EachCodePaysItsGemsOnceWhileItsCampaignIsActive) {
    for (const Code& c : kCodes) {
        SCOPED_TRACE(c.code);
        auto game = GameOn(DateAnswer(StartOf(c.code)));
        const std::int32_t before = game->Manager().GetGem();
        Apply(*game, c.code);
        EXPECT_EQ(game->Manager().GetGem(), before + c.gems);
        EXPECT_EQ(game->StoredInt("gem"), before + c.gems);
        EXPECT_EQ(game->StoredString(std::string(c.code) + "_isUsed"), "YES");
        EXPECT_EQ(game->At("@errorHeader").Text(), test::MessageText("Congratulations_LN"));
        EXPECT_EQ(game->At("@errorMessage").Text(), test::MessageText("Completed_LN") + "\n" + c.code);
        EXPECT_EQ(game->At("@errorHeaderColor").image->color, game->Manager().green);
        EXPECT_EQ(game->Sounds().front(), "effects " + game->Manager().clickSound);
        game->Click("@errorObject/CloseButton");
        Apply(*game, c.code);
        ExpectRefused(*game, before + c.gems);
        EXPECT_EQ(game->At("CodeInput").input->text, c.code) << "the field is never cleared";
    }
}

TEST(CampaignsTest, BothEndsOfTheWindowCountAndTheDaysAroundItDoNot) {
    const std::string code = "HOLIDAYFUN";
    struct Case {
        const char* name;
        std::string day;
        bool pays;
    };
    const Case cases[] = {
        {"the first day", StartOf(code), true},
        {"the last day", EndOf(code), true},
        {"the day before", DayAfter(StartOf(code), -1), false},
        {"the day after", DayAfter(EndOf(code), 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = GameOn(DateAnswer(c.day));
        const std::int32_t before = game->Manager().GetGem();
        Apply(*game, code);
        if (c.pays) {
            EXPECT_EQ(game->Manager().GetGem(), before + 20);
        } else {
            ExpectRefused(*game, before);
            EXPECT_FALSE(game->Store().HasKey(code + "_isUsed")) << "a refused code is not marked";
        }
    }
}

TEST(CampaignsTest, AnyOtherTextIsRefusedAndShownNowhere) {
    const std::string code = "HOLIDAYFUN";
    const std::vector<std::string> texts = {
        "holidayfun", "HolidayFun", " HOLIDAYFUN", "HOLIDAYFUN ", "HOLIDAYFUN\n", std::string("HOLIDAY\0FUN", 11),
        "<b>HOLIDAYFUN</b>", "<color=#FF0000>HOLIDAYFUN", std::string(10000, 'H'), "\x01\x02\x7f", "HOLIDAYFUN_isUsed",
        "SpringBloom2027", "\xff\xfe",
    };
    auto game = GameOn(DateAnswer(StartOf(code)));
    const std::int32_t before = game->Manager().GetGem();
    const std::size_t keys = game->Store().Entries().size();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        Apply(*game, text);
        ExpectRefused(*game, before);
    }
    EXPECT_EQ(game->Store().Entries().size(), keys);
    // An empty field with an empty argument is refused too.
    Apply(*game, "");
    ExpectRefused(*game, before);
}

TEST(CampaignsTest, WithoutADateEveryCodeIsRefused) {
    const std::string day = StartOf("HOLIDAYFUN");
    struct Case {
        const char* name;
        std::string online;
        std::string dateBody;
    };
    const Case cases[] = {
        {"offline", "", DateAnswer(day)},
        {"a date answer without the date", "ok", "{\"currentDateTime\":\"soon\"}"},
        {"an empty date answer", "ok", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = GameOn(c.dateBody, c.online);
        const std::int32_t before = game->Manager().GetGem();
        for (const Code& code : kCodes) {
            Apply(*game, code.code);
            ExpectRefused(*game, before);
        }
    }
    // Before the answer has come.
    auto game = test::WebTimeGame();
    game->Start();
    game->Wait(3);
    const std::int32_t before = game->Manager().GetGem();
    Apply(*game, "HOLIDAYFUN");
    ExpectRefused(*game, before);
}

// The mark of a used code lives in the game services' records, which a new life keeps: one
// player cannot farm a code's gems life after life. A backup restored brings back its marks.
TEST(CampaignsTest, ANewLifeKeepsTheUsedMarkSoACodePaysOnceForGood) {
    auto game = GameOn(DateAnswer(StartOf("HOLIDAYFUN")));
    KeyValueStore& records = *game->Host().Platform().records;
    Apply(*game, "HOLIDAYFUN");
    ASSERT_EQ(records.GetString("HOLIDAYFUN_isUsed", ""), "YES");
    game->Click("@errorObject/CloseButton");
    const std::vector<StoreEntry> marked = records.Entries();
    game->First<ChildrenController>().StartNewLife();
    game->Wait(0.1);
    EXPECT_FALSE(game->Store().HasKey("HOLIDAYFUN_isUsed")) << "the new life's save starts clean";
    test::AnswerWebTime(*game, DateAnswer(StartOf("HOLIDAYFUN")));
    game->Wait(3);
    const std::int32_t before = game->Manager().GetGem();
    Apply(*game, "HOLIDAYFUN");
    ExpectRefused(*game, before);

    // Records restored from a backup made before the code was used let it pay once more.
    records.DeleteAll();
    Apply(*game, "HOLIDAYFUN");
    EXPECT_EQ(game->Manager().GetGem(), before + 20);
    game->Click("@errorObject/CloseButton");
    for (const StoreEntry& entry : marked) {
        if (const auto* text = std::get_if<std::string>(&entry.value)) records.SetString(entry.key, *text);
    }
    game->Store().DeleteAll();  // the save of a new life, the records of the backup
    Apply(*game, "HOLIDAYFUN");
    ExpectRefused(*game, before + 20);
}

// A save of an older build marked its used codes in the save alone: they reach the records at
// the start, before a new life can wipe them.
TEST(CampaignsTest, AnOlderSavesMarksReachTheRecordsAtTheStart) {
    auto game = test::WebTimeGame();
    game->Store().SetString("SNOWFLAKEPARTY_isUsed", "YES");
    game->Start();
    game->Wait(3);
    EXPECT_EQ(game->Host().Platform().records->GetString("SNOWFLAKEPARTY_isUsed", ""), "YES");
}

// The seasonal campaign of today shows its two pictures once its answer has come; on a day of
// no seasonal campaign, or before the answer, the layout's pictures stay. The loading screen
// goes once the game has loaded; an answer after that changes the background alone.
TEST(CampaignsTest, ASeasonalCampaignChangesThePicturesOnlyWhileActive) {
    std::vector<const test::ContentJson*> seasonal;
    for (const auto& entry : test::ShippedJson(kCampaigns)["entries"]) {
        if (entry.value("isSeosanal", false)) seasonal.push_back(&entry);
    }
    ASSERT_GE(seasonal.size(), 4u);
    const auto started = [] {
        auto game = test::WebTimeGame();
        game->Start();
        return game;
    };
    auto untouched = started();
    const std::string logo = untouched->At("//Logo").image->picture;
    const std::string background = untouched->At("//Background").image->picture;
    for (const test::ContentJson* entry : seasonal) {
        const std::string name = (*entry)["_name"];
        SCOPED_TRACE(name);
        auto game = started();
        test::AnswerWebTime(*game, DateAnswer((*entry)["startDate"]));
        EXPECT_EQ(game->At("//Logo").image->picture, (*entry)["loadingSprite"].get<std::string>());
        EXPECT_EQ(game->At("//Background").image->picture, (*entry)["backgroundSprite"].get<std::string>());
        auto late = started();
        late->Wait(3);
        test::AnswerWebTime(*late, DateAnswer((*entry)["startDate"]));
        EXPECT_EQ(late->At("//Background").image->picture, (*entry)["backgroundSprite"].get<std::string>());
    }
    untouched->Wait(3);
    EXPECT_EQ(untouched->At("//Background").image->picture, background);
    // Between the winter and the spring campaigns.
    auto between = started();
    test::AnswerWebTime(*between, DateAnswer(DayAfter(StartOf("SpringBloom2027"), -1)));
    EXPECT_EQ(between->At("//Logo").image->picture, logo);
    EXPECT_EQ(between->At("//Background").image->picture, background);
}

TEST(CampaignsTest, EachCampaignLogsTheDaysSinceItsStartAndUntilItsEnd) {
    const std::string today = "2027-01-01";
    auto game = test::WebTimeGame();
    game->Start();
    test::AnswerWebTime(*game, DateAnswer(today));
    const std::vector<std::string> lines = game->LogLines();
    const auto day = [](const std::string& text) { return *CalendarDate::Parse(text); };
    for (const auto& entry : test::ShippedJson(kCampaigns)["entries"]) {
        const std::string name = entry["_name"];
        const std::string line = "error: " + name + " " +
                                 std::to_string(CalendarDate::DaysBetween(day(entry["startDate"]), day(today))) +
                                 " gün önce başladı." +
                                 std::to_string(CalendarDate::DaysBetween(day(today), day(entry["endDate"]))) +
                                 " gün sonra bitiyor";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "error: HOLIDAYFUN 31 gün önce başladı.30 gün sonra bitiyor"),
              lines.end());
}

// A campaign whose window is not two dates asks nothing and stays inactive.
TEST(CampaignsTest, ACampaignWithoutAWindowStaysInactive) {
    CustomGame game([](test::ContentFiles& files) {
        test::SetEntryField(files, kCampaigns, "HOLIDAYFUN", "endDate", "2027-02-30");
    });
    game.Services().timeService = test::kTimeService;
    game.Start();
    test::AnswerWebTime(game, DateAnswer("2027-01-01"));
    game.Wait(3);
    EXPECT_FALSE(game.First<PromoCodes>().FilterCampaignByName("HOLIDAYFUN")->CampaignIsActive());
    EXPECT_TRUE(game.First<PromoCodes>().FilterCampaignByName("SNOWFLAKEPARTY")->CampaignIsActive());
    const std::int32_t before = game.Manager().GetGem();
    Apply(game, "HOLIDAYFUN");
    ExpectRefused(game, before);
    EXPECT_EQ(game.First<PromoCodes>().FilterCampaignByName("NoSuchCampaign"), nullptr);
}

}  // namespace
}  // namespace lifelong
