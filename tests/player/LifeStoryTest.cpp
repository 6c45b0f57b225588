// The life story: a sample each minute of the game's clock, the last 1,440 kept (in hourly keys,
// each minute one append), everything kept across a reload and a restart, a damaged save read
// as far as it goes, the milestones noted once each, and the view drawn from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "career/House.h"
#include "career/Job.h"
#include "career/Vacation.h"
#include "core/GameManager.h"
#include "family/Person.h"
#include "platform/MemoryStore.h"
#include "core/Bar.h"
#include "player/LifeStory.h"
#include "player/LifeStoryKeys.h"
#include "career/CareerController.h"
#include "family/ChildrenController.h"
#include "business/CompanyManager.h"
#include "family/PeopleController.h"
#include "career/PossessionsController.h"
#include "career/TravelController.h"

namespace lifelong {
namespace {

using test::RunnerGame;

// Looks the log up afresh on every call, so a test that calls it again after a reload or restart
// reads the log the game holds then.
const LifeStoryLog& Story(RunnerGame& game) { return game.First<LifeStory>().Log(); }

// Reduces the samples to their minute numbers, so one comparison with Range shows a gap, a
// duplicate or a wrong order.
std::vector<std::int32_t> Minutes(const LifeStoryLog& log) {
    std::vector<std::int32_t> minutes;
    for (const LifeSample& sample : log.Samples()) minutes.push_back(sample.minute);
    return minutes;
}

// Both ends are included: Range(1, 3) is 1, 2, 3. A first above last gives an empty list.
std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> all;
    for (std::int32_t m = first; m <= last; ++m) all.push_back(m);
    return all;
}

// Sets two fields and leaves the rest at their defaults. The level of 3 is what shows up as the
// third number in the saved text compared further down.
LifeSample WithMoney(float money) {
    LifeSample sample;
    sample.money = money;
    sample.level = 3;
    return sample;
}

// ---- sampling on the game's clock ----

TEST(LifeStoryTest, ASampleIsTakenEveryMinuteOfTheGamesClockWithTheLifeAsItIs) {
    RunnerGame game;
    game.Load({"money float 1234.5", "gem int 7", "level int 4", "xp int 120", "hunger int 61",
               "socialMedia_followers int 12"});
    EXPECT_TRUE(Story(game).Samples().empty());
    // Loading may already have used some of the first minute, so the wait is worked out from the
    // clock: it stops at 59.5 seconds, and the one-second wait after it crosses to 60.5. The half
    // second on each side keeps both checks clear of the boundary itself.
    game.Wait(60 - game.Host().Platform().scheduler->NowSeconds() - 0.5);
    EXPECT_TRUE(Story(game).Samples().empty()) << "before the first minute is over";
    game.Wait(1);
    ASSERT_EQ(Minutes(Story(game)), Range(1, 1));
    // A reference into the log's own samples, so it is read before the hour of play below adds
    // more to them.
    const LifeSample& first = Story(game).Samples().back();
    const GameManager& manager = game.Manager();
    EXPECT_EQ(first.money, 1234.5f);
    EXPECT_EQ(first.gems, 7);
    EXPECT_EQ(first.level, 4);
    EXPECT_EQ(first.xp, 120);
    EXPECT_EQ(first.hunger, 61);
    EXPECT_EQ(first.hungerMax, manager.hunger->_maxValue);
    EXPECT_EQ(first.energy, manager.energy->_value);
    EXPECT_EQ(first.followers, 12);
    // An hour of play: sixty samples, whatever the frames.
    game.Wait(3600);
    EXPECT_EQ(Minutes(Story(game)), Range(1, 61));
    EXPECT_EQ(Story(game).Minutes(), 61);
}

// Samples with money 0 to 59 fill the first hour. The one with 60 is the 61st and opens the second
// hour, so the sample with 61 is appended to a block that already holds one. The two writes
// expected are that block and the minute count.
TEST(LifeStoryTest, EachMinuteWritesItsHourAndTheCountOnly) {
    MemoryStore store;
    LifeStoryLog log;
    log.Load(store);
    for (int i = 0; i < 61; ++i) log.Add(store, WithMoney(static_cast<float>(i)));
    const std::string firstHour = kStoryBlocks[0].Get(store);
    const std::uint64_t before = store.Writes();
    log.Add(store, WithMoney(61));
    EXPECT_EQ(store.Writes() - before, 2u);
    EXPECT_EQ(kStoryBlocks[0].Get(store), firstHour) << "the full hour is not written again";
    // Each sample is eleven numbers closed by a semicolon, money first. The minute is not among
    // them; it follows from the sample's place in the blocks.
    EXPECT_EQ(kStoryBlocks[1].Get(store), "60 0 3 0 0 0 0 0 0 0 0;61 0 3 0 0 0 0 0 0 0 0;");
}

// ---- the cap and what a load reads back ----

TEST(LifeStoryTest, TheLast1440SamplesAreKeptTheOldestDroppedFirstAndReadBack) {
    MemoryStore store;
    LifeStoryLog log;
    log.Load(store);
    // 1,440 + 130 = 1,570 samples, so minutes 131 to 1570 stay. The extra 130 is no whole number
    // of hours on purpose of the check: minute 131 lies inside the hour of minutes 121 to 180, so
    // a load must also leave out the first ten minutes of a partly kept hour.
    const std::int32_t taken = static_cast<std::int32_t>(LifeStoryLog::kMostSamples) + 130;
    // A quarter is exact in a float, so the money can be compared for equality after its trip
    // through the saved text.
    for (std::int32_t m = 1; m <= taken; ++m) log.Add(store, WithMoney(static_cast<float>(m) + 0.25f));
    const std::vector<std::int32_t> kept = Range(taken - 1439, taken);
    EXPECT_EQ(Minutes(log), kept);

    LifeStoryLog reloaded;
    reloaded.Load(store);
    EXPECT_EQ(Minutes(reloaded), kept);
    EXPECT_EQ(reloaded.Samples().front().money, static_cast<float>(taken - 1439) + 0.25f);
    EXPECT_EQ(reloaded.Samples().back().money, static_cast<float>(taken) + 0.25f);
    // And the next sample goes on from there, in the same hour.
    reloaded.Add(store, WithMoney(9));
    // Minute 1571 came in, so minute 131 went out: the cap also holds for a log that was filled by
    // loading.
    LifeStoryLog again;
    again.Load(store);
    EXPECT_EQ(Minutes(again), Range(taken - 1438, taken + 1));
}

// A save damaged by hand or by another version: what can be read is, the rest is left out, and
// the next sample still lands in its own place.
TEST(LifeStoryTest, ADamagedSaveIsReadAsFarAsItGoes) {
    // The minutes and firstHour are written straight into the store as the saved count and the
    // first hourly block; kept lists the minutes a load should find in them.
    struct Case {
        const char* name;
        std::int32_t minutes;
        std::string firstHour;
        std::vector<std::int32_t> kept;
    };
    const std::string good = "1 0 1 0 0 0 0 0 0 0 0;";
    // An unreadable sample still uses up its minute: of three entries with a bad middle one,
    // minutes 1 and 3 remain. The saved count limits what is read, so a count of 1 with three
    // samples gives minute 1 only.
    const Case cases[] = {
        {"nothing saved", 0, "", {}},
        {"minutes below zero", -5, good, {}},
        {"a sample of words", 3, good + "lots of money;" + good, {1, 3}},
        {"a sample short of a field", 2, good + "1 0 1 0 0 0 0 0 0 0;", {1}},
        {"fewer samples than minutes", 4, good + good, {1, 2}},
        {"more samples than minutes", 1, good + good + good, {1}},
        {"minutes far past the hours saved", 2000000000, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        kStoryMinutes.Set(store, c.minutes);
        kStoryBlocks[0].Set(store, c.firstHour);
        LifeStoryLog log;
        log.Load(store);
        EXPECT_EQ(Minutes(log), c.kept);
        log.Add(store, WithMoney(5));
        LifeStoryLog reloaded;
        reloaded.Load(store);
        // The next minute follows the saved count, not the number of samples read: a count of 4
        // with two samples gives 5 next, leaving 3 and 4 as a gap. A count below zero is taken as
        // 0, so the next minute is 1.
        EXPECT_EQ(reloaded.Samples().back().minute, std::max(0, c.minutes) + 1);
    }
}

TEST(LifeStoryTest, TheStoryGoesOnAcrossAReloadAndARestart) {
    RunnerGame game;
    game.Load();
    // Two full minutes and five seconds over, so the count of 2 does not hang on the exact moment
    // of a boundary.
    game.Wait(125);
    ASSERT_EQ(Story(game).Minutes(), 2);
    game.Run("reload");
    EXPECT_EQ(Minutes(Story(game)), Range(1, 2));
    game.Wait(60);
    game.Run("restart");
    EXPECT_EQ(Minutes(Story(game)), Range(1, 3));
}

// ---- milestones and totals ----

void Work(RunnerGame& game) { game.First<CareerController>().Work(game.First<Job>()); }

// The puts are the saved values the game is loaded with before act is run.
struct MilestoneCase {
    const char* name;
    MilestoneKind kind;
    std::vector<std::string> puts;
    std::function<void(RunnerGame&)> act;  // done twice; the milestone is noted the first time
};

// GoogleTest finds this by the argument's namespace, so it must stay beside MilestoneCase. Without
// it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const MilestoneCase& c, std::ostream* out) { *out << c.name; }

class MilestoneTest : public ::testing::TestWithParam<MilestoneCase> {};

// The first act falls in minute 1 and the next in minute 2, so a recorded minute of 1 shows that
// the repeat neither added nor replaced anything. The act after the reload checks that the
// milestone read back from the save still blocks a new one.
TEST_P(MilestoneTest, IsNotedOnceAtTheMinuteItCame) {
    const MilestoneCase& c = GetParam();
    RunnerGame game;
    game.Load(c.puts);
    game.Wait(61);
    c.act(game);
    game.Wait(60);
    c.act(game);
    game.Run("reload");
    game.Wait(3);
    c.act(game);
    std::vector<LifeMilestone> noted;
    // Filtered by kind, so a milestone of another kind brought by the same act does not upset the
    // count.
    for (const LifeMilestone& m : Story(game).Milestones()) {
        if (m.kind == c.kind) noted.push_back(m);
    }
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].minute, 1);
}

// The saved strings and the scene lookup both take the name from here, so they mean the same
// person.
std::string Partner() { return test::EntryNames("family/catalogue/people.json").front(); }

// Married takes no argument, so the partner is shown first. A failed ASSERT leaves only this
// helper; the test that called it runs on.
void Marry(RunnerGame& game) {
    Person* partner = game.At("%Person:" + Partner()).GetComponent<Person>();
    ASSERT_NE(partner, nullptr);
    game.First<PeopleController>().ShowPerson(*partner);
    game.First<PeopleController>().Married();
}

// The name has to be in the field before BabySave. It carries the current child count, so children
// born at different counts get different names.
void HaveChild(RunnerGame& game) {
    game.First<ChildrenController>().HaveBaby();
    game.At("@childNameInput").SetInputText("Kid" + std::to_string(game.First<ChildrenController>().childCount));
    game.First<ChildrenController>().BabySave();
}

// With houses A, B and C, a selected B leads to C, while a selected C or no match leads back to A.
// Repeated acts thus move on through the houses. The screen must hold at least one, since the
// front is read unchecked.
void BuyHouses(RunnerGame& game) {
    // The house after the one bought last.
    const std::vector<House*> houses = game.GetScreen().All<House>();
    const auto bought = std::find(houses.begin(), houses.end(), game.First<PossessionsController>().selectedHouse);
    game.First<PossessionsController>().BuyHouse(bought == houses.end() || bought + 1 == houses.end() ? *houses.front() : **(bought + 1), false);
}

// The name field goes with the lock panel once the company is founded, until the next start.
void FoundCompany(RunnerGame& game) {
    if (!game.First<CompanyManager>()._companyLockPanel) return;
    game.At("@_companyNameInput").SetInputText("Acme");
    game.First<CompanyManager>().UnlockCompanyGem(0);
}

// Partner() is evaluated while the tests are being registered, so the people catalogue must be
// readable before any test body runs. The names from the lambda become part of the test names and
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MilestoneTest,
    ::testing::Values(
        MilestoneCase{"FirstJob", MilestoneKind::FirstJob, {}, Work},
        MilestoneCase{"House", MilestoneKind::House, {"money float 100000000"}, BuyHouses},
        MilestoneCase{"Marriage", MilestoneKind::Marriage, {"love string " + Partner()}, Marry},
        MilestoneCase{"Child",
                      MilestoneKind::Child,
                      {"love string " + Partner(), "married string " + Partner()},
                      HaveChild},
        MilestoneCase{"Company", MilestoneKind::Company, {}, FoundCompany}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 2 is noted before any sample and level 3 after one, hence its minute of 1. Note returns
// whether the milestone was new; repeating level 2 after level 3 is refused too, so comparing with
// the latest entry alone would not be enough.
TEST(LifeStoryTest, EachLevelIsAMilestoneOnce) {
    MemoryStore store;
    LifeStoryLog log;
    log.Load(store);
    EXPECT_TRUE(log.Note(store, MilestoneKind::Level, 2));
    log.Add(store, WithMoney(0));
    EXPECT_TRUE(log.Note(store, MilestoneKind::Level, 3));
    EXPECT_FALSE(log.Note(store, MilestoneKind::Level, 2));
    LifeStoryLog reloaded;
    reloaded.Load(store);
    EXPECT_FALSE(reloaded.Note(store, MilestoneKind::Level, 3));
    ASSERT_EQ(reloaded.Milestones().size(), 2u);
    EXPECT_EQ(reloaded.Milestones()[1].level, 3);
    EXPECT_EQ(reloaded.Milestones()[1].minute, 1);
}

// No minute passes here: the level is noted when the xp changes, not when a sample is taken.
TEST(LifeStoryTest, ALevelUpInPlayIsNoted) {
    RunnerGame game;
    game.Load({"xp int 2999"});
    game.Manager().SetXP(1);
    ASSERT_EQ(Story(game).Milestones().size(), 1u);
    EXPECT_EQ(Story(game).Milestones()[0].kind, MilestoneKind::Level);
    EXPECT_EQ(Story(game).Milestones()[0].level, 2);
}

TEST(LifeStoryTest, ShiftsTripsAndMoneyEarnedAreTotalled) {
    RunnerGame game;
    Vacation& trip = game.First<Vacation>();
    // The trip's language is read from the catalogue before loading, so that the save can start
    // with that language learned.
    const std::string language = test::ShippedEntry("career/catalogue/vacations.json", trip._name)["_wantedLanguage"];
    game.Load({"learn_" + language + " int 100", "money float 100000"});
    const int salary = test::ShippedEntry("career/catalogue/jobs.json", game.First<Job>()._jobName)["_salary"].get<int>();
    Work(game);
    Work(game);
    game.Manager().SetMoney(game.Manager().money - 10);  // spending earns nothing
    // The vacation is looked up again rather than using the reference taken before the load.
    game.First<TravelController>().GoToVacation(game.First<Vacation>());
    game.Run("restart");
    EXPECT_EQ(Story(game).Shifts(), 2);
    // Two salaries and nothing else: the 100,000 loaded at the start is not counted as earned, and
    // neither the 10 spent nor the trip lowers the total.
    EXPECT_EQ(Story(game).Earned(), static_cast<float>(2 * salary));
    EXPECT_EQ(Story(game).Trips(), 1);
}

// ---- the view ----

TEST(LifeStoryTest, TheViewIsDrawnWhenItOpensAndAtEachSampleWhileOpen) {
    RunnerGame game;
    game.Load({"money float 2000"});
    game.Wait(60);
    SceneObject& chart = game.At("MoneyChart");
    EXPECT_TRUE(chart.chart->points.empty()) << "nothing is drawn while the view is closed";
    game.Run("goto LifeStoryOpen");
    game.Run("click LifeStoryOpen");
    ASSERT_TRUE(game.At("LifeStoryPanel").ActiveInHierarchy());
    // The sample taken while the view was closed appears as soon as it opens.
    EXPECT_EQ(chart.chart->points, std::vector<float>({2000}));
    EXPECT_FALSE(game.At("StoryEmpty").ActiveSelf());
    Work(game);
    game.Wait(60);
    const float paid = game.Manager().money;
    EXPECT_EQ(chart.chart->points, std::vector<float>({2000, paid}));
    // The shift was worked after the first sample and before the second, so the first job belongs
    // to minute 1, whose sample is point 0 of the chart.
    EXPECT_EQ(chart.chart->marks, std::vector<float>({0}));
    EXPECT_EQ(game.At("MoneyHigh").label->text, game.Manager().MoneyFormat(paid));
    EXPECT_EQ(game.At("MoneyLow").label->text, game.Manager().MoneyFormat(2000));
    const std::string minutes = test::MessageText("StoryMinutes_LN");
    // Works on a copy of the message and swaps the three characters of the placeholder for the two
    // minutes played. A message without the placeholder would make replace throw.
    EXPECT_EQ(game.At("StoryTimeEnd").label->text, std::string(minutes).replace(minutes.find("{0}"), 3, "2"));
    EXPECT_NE(game.At("MilestonesText").label->text.find(test::MessageText("StoryFirstJob_LN")), std::string::npos);
}

// A long life is drawn with at most so many points, its first and last among them.
TEST(LifeStoryTest, ALongHistoryIsThinnedForItsCharts) {
    RunnerGame game;
    game.Load();
    // Five samples above the limit, and one more follows below, so the chart cannot show them all.
    game.Wait(60.0 * (LifeStory::kMostChartPoints + 5));
    const float first = Story(game).Samples().front().money;
    // Only the final sample has this money, so the last point of the chart can match it only if
    // thinning kept that sample.
    game.Manager().SetMoney(first + 777);
    game.Wait(60);
    game.Run("goto LifeStoryOpen");
    game.Run("click LifeStoryOpen");
    const std::vector<float>& points = game.At("MoneyChart").chart->points;
    ASSERT_EQ(points.size(), LifeStory::kMostChartPoints);
    EXPECT_EQ(points.front(), first);
    EXPECT_EQ(points.back(), first + 777);
}

}  // namespace
}  // namespace lifelong
