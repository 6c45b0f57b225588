// The services every host starts from: nothing missing, and a host's own store, records,
// texts and date reach the local game services built on them.
#include "platform/StandardServices.h"
#include "platform/ServicesKeys.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace lifelong {
namespace {

// Each test builds a fresh StandardServices and uses it as a host would. The first leaves
// everything at its defaults and calls each service at least once or checks that it is present.
// The others pin the seeding of the random numbers, the replacing of the store, records, texts and
// date behind the game services, and the clearing of the clock.
TEST(StandardServicesTest, EveryServiceWorksWithoutAHostOfItsOwn) {
    StandardServices services;
    ASSERT_NE(services.store, nullptr);
    ASSERT_NE(services.scheduler, nullptr);
    ASSERT_NE(services.audio, nullptr);
    ASSERT_NE(services.random, nullptr);
    ASSERT_NE(services.log, nullptr);
    ASSERT_NE(services.texts, nullptr);
    ASSERT_NE(services.gameServices, nullptr);
    ASSERT_NE(services.requests, nullptr);
    ASSERT_TRUE(services.openUrl);
    ASSERT_TRUE(services.today);

    EXPECT_TRUE(std::regex_match(services.today(), std::regex(R"(\d{4}-\d{2}-\d{2})"))) << services.today();
    services.store->SetInt("level", 3);
    EXPECT_EQ(services.store->GetInt("level", 0), 3);
    services.audio->PlayOnce("effects", "click");
    EXPECT_FALSE(services.texts->Load("Countries_English").has_value());
    services.openUrl("https://example.org/game");
    const auto lines = services.log->TakeLines();
    // Exactly one line also means that playing the sound and asking for a missing text left
    // nothing in the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "open-url https://example.org/game");
}

TEST(StandardServicesTest, TheSameSeedGivesTheSameNumbers) {
    StandardServices first(7), second(7), other(8);
    std::vector<int> a, b, c;
    for (int i = 0; i < 8; ++i) {
        a.push_back(first.random->Range(0, 1000));
        b.push_back(second.random->Range(0, 1000));
        c.push_back(other.random->Range(0, 1000));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(StandardServicesTest, TheGameServicesFollowTheHostsStoresTextsAndDate) {
    StandardServices services;
    MemoryStore saved, records;
    TextResources texts;
    texts.Add("GameServicesIds", "rookie=CgkIrookie\n");
    services.UseStore(saved);
    services.UseRecords(records);
    services.UseTexts(texts);
    // The date function is swapped after the three Use calls, so the expected date turns up only
    // if the unlock asks for the date when it happens.
    services.today = [] { return std::string("2026-12-23"); };

    services.gameServices->UnlockAchievement("rookie");
    services.gameServices->ReportScore("highest_level", 4);
    // The game's name rookie is translated by the added text to CgkIrookie, which forms the record
    // key, while UnlockedOn still takes the game's name.
    EXPECT_EQ(records.GetString("achievement.CgkIrookie", ""), "2026-12-23");
    EXPECT_EQ(saved.GetInt(kServicesLife.name, 0), 1);  // the life is told by the saved game
    EXPECT_EQ(services.LocalServices().UnlockedOn("rookie"), "2026-12-23");
    EXPECT_FALSE(services.store->HasKey("achievement.CgkIrookie"));
}

TEST(StandardServicesTest, ARestartedClockStartsAtZeroWithNothingScheduled) {
    StandardServices services;
    int calls = 0;
    services.scheduler->CallOnce(1, [&] { ++calls; });
    // Half of the delay passes, so the clock is off zero and the call still pending when the
    // restart comes.
    services.scheduler->AdvanceFrame(0.5);
    services.RestartClock();
    EXPECT_EQ(services.scheduler->NowMicros(), 0);
    EXPECT_FALSE(services.scheduler->SecondsToNextTimer().has_value());
    // Two seconds is past the old due time, so a timer that outlived the restart would fire here.
    services.scheduler->AdvanceFrame(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace lifelong
