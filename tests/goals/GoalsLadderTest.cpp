// The shipped ladder against what reaches each goal: the presses a player makes at the goal's
// place, from saved values that make them possible, and the near misses that must not reach it
// (a shift at another job, money from a shift instead of a sale, another bar filled).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GoalsGame.h"

namespace lifelong {
namespace {

using test::ContentJson;
using test::GoalField;
using test::PlacePath;
using Lines = std::vector<std::string>;
using test::SavedValues;

const std::string kJobs = "career/catalogue/jobs.json";
const std::string kLocks = "career/catalogue/locks.json";
const std::string kVacations = "career/catalogue/vacations.json";

// The entry a goal's place names ("Job:Cook" is the job "Cook").
std::string PlaceEntry(const std::string& goal) {
    const std::string place = GoalField(goal, "_place");
    return place.substr(place.find(':') + 1);
}

std::string FirstEntry(const std::string& catalogue) { return test::EntryNames(catalogue).front(); }

test::Saved Money(float amount) { return {"money", amount}; }

int IntOf(const ContentJson& value) { return value.get<int>(); }

// What a job asks: the level its lock opens at and each skill's least level.
SavedValues ReadyFor(const std::string& job) {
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

std::string Shift(const std::string& job) { return "press %Job:" + job + "/JobButton"; }

// Enough of a destination's language for the trip.
test::Saved LanguageFor(const std::string& vacation) {
    return {"learn_" + test::ShippedEntry(kVacations, vacation).at("_wantedLanguage").get<std::string>(), std::int32_t{10}};
}

// Every destination but the last as visited, the postcards the goal counts but one.
SavedValues AllPostcardsButOne() {
    const int count = IntOf(test::ShippedEntry(test::kGoals, "postcards").at("_count"));
    const Lines names = test::EntryNames(kVacations);
    SavedValues puts{Money(1e8f), LanguageFor(names.back())};
    for (int i = 0; i < count - 1; ++i) puts.push_back({names.at(static_cast<std::size_t>(i)) + "_isVisited", std::string("YES")});
    return puts;
}

struct LadderCase {
    const char* goal;
    std::function<SavedValues()> puts;
    std::function<Lines()> presses;  // "press PATH" goes there first, as a player would
    std::function<Lines()> nearMisses = [] { return Lines{}; };
};

void PrintTo(const LadderCase& c, std::ostream* out) { *out << c.goal; }

const std::string kPartner = "Emma";

const LadderCase kLadder[] = {
    {"first_shift", [] { return SavedValues{}; }, [] { return Lines{"press " + PlacePath("first_shift") + "/JobButton"}; }},
    {"first_meal", [] { return SavedValues{{"hunger", 50}, {"happiness", 50}}; },
     [] { return Lines{"press %Food:" + FirstEntry("player/catalogue/foods.json") + "/EatButton"}; },
     [] { return Lines{"press >FreeHobby"}; }},
    {"first_fun", [] { return SavedValues{{"happiness", 50}, {"hunger", 50}}; }, [] { return Lines{"press >FreeHobby"}; },
     [] { return Lines{"press %Food:" + FirstEntry("player/catalogue/foods.json") + "/EatButton"}; }},
    {"first_sleep", [] { return SavedValues{{"energy", 50}}; }, [] { return Lines{"press " + PlacePath("first_sleep")}; }},
    {"first_home", [] { return SavedValues{Money(1e5f)}; },
     [] { return Lines{"press " + PlacePath("first_home") + "/AssetBuyButtonCash"}; }},
    {"first_trip", [] { return SavedValues{Money(1e5f), LanguageFor(PlaceEntry("first_trip"))}; },
     [] { return Lines{"press " + PlacePath("first_trip") + "/VacationButton"}; }},
    {"cooking", [] { return SavedValues{Money(1e5f)}; },
     [] { return Lines{"press " + PlacePath("cooking") + "/UpgradeButton"}; },
     [] { return Lines{"press " + PlacePath("cooking") + "/UpgradeButton", "press " + PlacePath("cooking") + "/UpgradeButton"}; }},
    {"cook_shift", [] { return ReadyFor(PlaceEntry("cook_shift")); }, [] { return Lines{Shift(PlaceEntry("cook_shift"))}; },
     [] { return Lines{Shift(FirstEntry(kJobs))}; }},
    {"driver_shift", [] { return ReadyFor(PlaceEntry("driver_shift")); },
     [] { return Lines{Shift(PlaceEntry("driver_shift"))}; }, [] { return Lines{Shift(FirstEntry(kJobs))}; }},
    {"first_sale", [] { return SavedValues{{"companyName", std::string("Acme")}, {"gem", 100}, Money(1e5f)}; },
     [] { return Lines{"press BuyProductsButton", "press DeliverGemButton", "press SellProductsButton"}; },
     [] { return Lines{Shift(FirstEntry(kJobs))}; }},
    {"wedding", [] { return SavedValues{{"love", kPartner}, Money(1e8f)}; },
     [] { return Lines{"press %Person:" + kPartner, "press MarryButton", "press MarryCashButton"}; }},
    {"first_child", [] { return SavedValues{{"love", kPartner}, {"married", kPartner}}; },
     [] { return Lines{"press %Person:" + kPartner, "press BabyButton", "type @childNameInput Leo", "press BabySaveButton"}; }},
    {"postcards", AllPostcardsButOne, [] { return Lines{"press %Vacation:" + test::EntryNames(kVacations).back() + "/VacationButton"}; }},
    {"castle", [] { return SavedValues{Money(1e8f)}; },
     [] { return Lines{"press " + PlacePath("castle") + "/AssetBuyButtonCash"}; },
     [] { return Lines{"press %House:" + FirstEntry("career/catalogue/houses.json") + "/AssetBuyButtonCash"}; }},
    {"level_100",
     [] { return SavedValues{{"level", IntOf(test::ShippedEntry(test::kGoals, "level_100").at("_reach")) - 1}, {"xp", 2999}}; },
     [] { return Lines{Shift(FirstEntry(kJobs))}; }},
};

void Play(test::RunnerGame& game, const Lines& lines) {
    for (const std::string& line : lines) {
        if (line.rfind("press ", 0) == 0) {
            test::Press(game, line.substr(6));
        } else {
            game.Run(line);
        }
        // A message the press opened is closed, as a player would.
        if (game.At("@errorObject").ActiveSelf() && line.find("CloseButton") == std::string::npos) game.Run("click //CloseButton");
    }
    test::Look(game);
}

class LadderTest : public ::testing::TestWithParam<LadderCase> {};

TEST_P(LadderTest, ItsPressesReachTheGoalAndTheNearMissesDoNot) {
    const LadderCase& c = GetParam();
    test::RunnerGame game;
    test::StartLife(game, c.puts());
    const Goal& goal = test::GoalNamed(game, c.goal);
    ASSERT_FALSE(goal.Done()) << "reached before any press";
    Play(game, c.nearMisses());
    EXPECT_FALSE(goal.Done()) << "reached by a near miss";
    Play(game, c.presses());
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
