// The shipped ladder against what reaches each goal: the presses a player makes at the goal's
// place, from saved values that make them possible, and the near misses that must not reach it
// (a shift at another job, money from a shift instead of a sale, another bar filled).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GoalsGame.h"
#include "core/Lock.h"

namespace lifelong {
namespace {

using test::ContentJson;
using test::GoalField;
using test::PlacePath;
using test::SavedValues;
using Lines = std::vector<std::string>;

const std::string kJobs = "career/catalogue/jobs.json";
const std::string kLocks = "career/catalogue/locks.json";
const std::string kVacations = "career/catalogue/vacations.json";
std::string Partner() { return test::EntryNames("family/catalogue/people.json").front(); }

// The entry a goal's place names ("Job:Cook" is the job "Cook").
std::string PlaceEntry(const std::string& goal) {
    const std::string place = GoalField(goal, "_place");
    return place.substr(place.find(':') + 1);
}

int IntOf(const ContentJson& value) { return value.get<int>(); }

// ---- the saved values a case starts from ----

const test::Saved kRich{"money", 1e8f};

SavedValues Nothing(const std::string&) { return {}; }
SavedValues Rich(const std::string&) { return {kRich}; }
SavedValues HalfFedAndHalfHappy(const std::string&) { return {{"hunger", 50}, {"happiness", 50}}; }
SavedValues HalfRested(const std::string&) { return {{"energy", 50}}; }

// A tenth of a destination's language is enough for the trip.
test::Saved LanguageFor(const std::string& vacation) {
    return {"learn_" + test::ShippedEntry(kVacations, vacation).at("_wantedLanguage").get<std::string>(),
            std::int32_t{10}};
}

SavedValues RichAndSpeakingTheTripsLanguage(const std::string& goal) { return {kRich, LanguageFor(PlaceEntry(goal))}; }

// What the place's job asks: the level its lock opens at and each skill's least level.
SavedValues ReadyForThePlacesJob(const std::string& goal) {
    const std::string job = PlaceEntry(goal);
    SavedValues puts;
    for (const ContentJson& lock : test::ShippedJson(kLocks).at("entries")) {
        if (lock.at("$in") == job) puts.push_back({"level", IntOf(lock.at("unlockLevel"))});
    }
    const ContentJson& entry = test::ShippedEntry(kJobs, job);
    for (std::size_t i = 0; i < entry.at("_skills").size(); ++i) {
        puts.push_back({entry.at("_skills").at(i).get<std::string>() + "_value", IntOf(entry.at("_values").at(i))});
    }
    return puts;
}

SavedValues AFoundedCompany(const std::string&) { return {{"companyName", std::string("Acme")}, {"gem", 100}, kRich}; }
SavedValues InLove(const std::string&) { return {{"love", Partner()}, kRich}; }
SavedValues Married(const std::string&) { return {{"love", Partner()}, {"married", Partner()}}; }

// Every destination but the last visited: the postcards the goal counts, but one.
SavedValues EveryPostcardButOne(const std::string& goal) {
    const int count = IntOf(test::ShippedEntry(test::kGoals, goal).at("_count"));
    const Lines names = test::EntryNames(kVacations);
    SavedValues puts{kRich, LanguageFor(names.back())};
    for (int i = 0; i < count - 1; ++i) {
        puts.push_back({names.at(static_cast<std::size_t>(i)) + "_isVisited", std::string("YES")});
    }
    return puts;
}

// The experience of a shift short of the goal's level.
SavedValues AShiftBelowTheLevel(const std::string& goal) {
    return {{"level", IntOf(test::ShippedEntry(test::kGoals, goal).at("_reach")) - 1}, {"xp", 2999}};
}

// ---- the cases ----

struct LadderCase {
    const char* goal;
    SavedValues (*puts)(const std::string& goal);
    // Runner lines; "press PATH" goes there first, as a player would. {place} is the goal's
    // place, {job} the first job, {food} the first food, {house} the first house, {partner}
    // the first person and {last trip} the last destination.
    Lines presses;
    Lines nearMisses = {};
};

void PrintTo(const LadderCase& c, std::ostream* out) { *out << c.goal; }

const LadderCase kLadder[] = {
    {"first_shift", Nothing, {"press {place}/JobButton"}},
    {"first_meal", HalfFedAndHalfHappy, {"press {food}/EatButton"}, {"press >FreeHobby"}},
    {"first_fun", HalfFedAndHalfHappy, {"press >FreeHobby"}, {"press {food}/EatButton"}},
    {"first_sleep", HalfRested, {"press {place}"}},
    {"first_home", Rich, {"press {place}/AssetBuyButtonCash"}},
    {"first_trip", RichAndSpeakingTheTripsLanguage, {"press {place}/VacationButton"}},
    {"cooking", Rich, {"press {place}/UpgradeButton"},
     {"press {place}/UpgradeButton", "press {place}/UpgradeButton"}},
    {"cook_shift", ReadyForThePlacesJob, {"press {place}/JobButton"}, {"press {job}/JobButton"}},
    {"driver_shift", ReadyForThePlacesJob, {"press {place}/JobButton"}, {"press {job}/JobButton"}},
    {"first_sale", AFoundedCompany, {"press BuyProductsButton", "press DeliverGemButton", "press SellProductsButton"},
     {"press {job}/JobButton"}},
    {"wedding", InLove, {"press {partner}", "press MarryButton", "press MarryCashButton"}},
    {"first_child", Married, {"press {partner}", "press BabyButton", "type @childNameInput Leo", "press BabySaveButton"}},
    {"postcards", EveryPostcardButOne, {"press {last trip}/VacationButton"}},
    {"castle", Rich, {"press {place}/AssetBuyButtonCash"}, {"press {house}/AssetBuyButtonCash"}},
    {"level_100", AShiftBelowTheLevel, {"press {job}/JobButton"}},
};

std::string Placed(std::string line, const std::string& goal) {
    const std::pair<std::string, std::string> marks[] = {
        {"{place}", PlacePath(goal)},
        {"{job}", "%Job:" + test::EntryNames(kJobs).front()},
        {"{food}", "%Food:" + test::EntryNames("player/catalogue/foods.json").front()},
        {"{house}", "%House:" + test::EntryNames("career/catalogue/houses.json").front()},
        {"{partner}", "%Person:" + Partner()},
        {"{last trip}", "%Vacation:" + test::EntryNames(kVacations).back()},
    };
    for (const auto& [mark, path] : marks) {
        if (const std::size_t at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), path);
    }
    return line;
}

// A level that lifts every lock, unless the case sets one: what reaches the goal is the press,
// never the level it was made at.
SavedValues EveryLockLifted(test::RunnerGame& game, SavedValues values) {
    for (const test::Saved& saved : values) {
        if (saved.key == "level") return values;
    }
    int highest = 1;
    for (const Lock* lock : game.GetScreen().All<Lock>()) highest = std::max<int>(highest, lock->unlockLevel);
    values.push_back({"level", highest});
    return values;
}

void Play(test::RunnerGame& game, const Lines& lines, const std::string& goal) {
    for (const std::string& written : lines) {
        const std::string line = Placed(written, goal);
        if (line.rfind("press ", 0) == 0) {
            test::Press(game, line.substr(6));
        } else {
            game.Run(line);
        }
        // A message the press opened is closed, as a player would.
        if (game.At("@errorObject").ActiveSelf()) game.Run("click //CloseButton");
    }
    test::Look(game);
}

class LadderTest : public ::testing::TestWithParam<LadderCase> {};

TEST_P(LadderTest, ItsPressesReachTheGoalAndTheNearMissesDoNot) {
    const LadderCase& c = GetParam();
    test::RunnerGame game;
    test::StartLife(game, EveryLockLifted(game, c.puts(c.goal)));
    const Goal& goal = test::GoalNamed(game, c.goal);
    ASSERT_FALSE(goal.Done()) << "reached before any press";
    Play(game, c.nearMisses, c.goal);
    EXPECT_FALSE(goal.Done()) << "reached by a near miss";
    Play(game, c.presses, c.goal);
    EXPECT_TRUE(goal.Done());
    EXPECT_EQ(game.StoredInt(test::DoneKey(c.goal)), 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LadderTest, ::testing::ValuesIn(kLadder),
                         [](const auto& info) { return std::string(info.param.goal); });

TEST(LadderTest, EveryShippedGoalHasItsCase) {
    std::set<std::string> cased;
    for (const LadderCase& c : kLadder) cased.insert(c.goal);
    for (const std::string& goal : test::GoalNames()) EXPECT_TRUE(cased.contains(goal)) << goal << " has no case above";
}

}  // namespace
}  // namespace lifelong
