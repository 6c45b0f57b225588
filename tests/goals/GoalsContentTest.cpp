// A ladder the content gets wrong stops the load, naming the goal and the field to fix: a goal
// reached no way or two ways, a key no row saves or read the wrong way, a count no kind can
// give, an event or achievement the game does not have, a place that is not on the screen, and
// words that count with the wrong number of forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GoalsGame.h"

namespace lifelong {
namespace {

using test::ContentFiles;
using test::ContentJson;

// Edits one entry of the shipped ladder.
std::function<void(ContentFiles&)> EditGoal(const std::string& goal, std::function<void(ContentJson&)> edit) {
    // Goal and edit are captured by value because the returned function outlives this call: it
    // sits in kMistakes until a test applies it to its own files.
    return [goal, edit](ContentFiles& files) {
        ContentJson ladder = ContentJson::parse(files.at(test::kGoals));
        for (ContentJson& entry : ladder.at("entries")) {
            // A name that matches no entry changes nothing and raises no error here, so a misspelt
            // goal in a row shows up only as a ladder that loads.
            if (entry.at("_name") == goal) edit(entry);
        }
        // The ladder was parsed into a separate tree, so without writing its text back the edit
        // would be lost.
        files.at(test::kGoals) = ladder.dump(2);
    };
}

// Adds the field if the entry lacks it, otherwise replaces it, and leaves the other fields alone.
// Setting _rises on first_shift therefore keeps its _key, which gives the goal two ways.
std::function<void(ContentFiles&)> Set(const std::string& goal, const std::string& field, ContentJson value) {
    return EditGoal(goal, [field, value](ContentJson& entry) { entry[field] = value; });
}

std::function<void(ContentFiles&)> Remove(const std::string& goal, const std::string& field) {
    return EditGoal(goal, [field](ContentJson& entry) { entry.erase(field); });
}

// One broken ladder and the error it must give: goal and field are compared whole, said only as a
// substring.
struct Mistake {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    const char* name;
    const char* goal;
    std::function<void(ContentFiles&)> edit;
    // The field the error must name, which need not be the one edited: TwoWays sets _rises but the
    // error points at _key.
    const char* field;
    const char* said;  // a part of the problem's words
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Mistake's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const Mistake& c, std::ostream* out) { *out << c.name; }

const Mistake kMistakes[] = {
    {"NoWay", "first_shift", Remove("first_shift", "_key"), "_key", "one way"},
    {"TwoWays", "first_shift", Set("first_shift", "_rises", "hunger"), "_key", "one way"},
    {"AKeyNoRowSaves", "first_shift", Set("first_shift", "_key", "shifts_worked"), "_key",
     "no row saves a key \"shifts_worked\""},
    {"AKeyOfAnotherKind", "castle", Set("castle", "_of", "Vehicle"), "_key", "for a Vehicle"},
    {"EveryEntryOfNoKind", "first_home", Remove("first_home", "_of"), "_key", "say of which kind"},
    {"EveryEntryOfAKindWithoutThatKey", "first_home", Set("first_home", "_of", "Job"), "_key", "for every Job"},
    {"ATextKeyWithoutItsText", "first_home", Remove("first_home", "_equals"), "_equals", "holds a text"},
    {"ANumberKeyWithAText", "first_shift", Set("first_shift", "_equals", "YES"), "_equals", "holds a number"},
    {"ACountOfOneKey", "first_shift", Set("first_shift", "_count", 2), "_count", "every entry"},
    {"MoreEntriesThanThereAre", "postcards", Set("postcards", "_count", 100000), "_count", "and there are"},
    {"ARiseOfAText", "first_meal", Set("first_meal", "_rises", "love"), "_rises", "one number"},
    {"AKindForNoKey", "cook_shift", Set("cook_shift", "_of", "Job"), "_of", "watches no key"},
    {"AnEventTheGameHasNot", "cook_shift", Set("cook_shift", "_event", "Sneezed"), "_event", "ShiftWorked"},
    {"AnAchievementTheGameHasNot", "wedding", Set("wedding", "_achievement", "best_spouse"), "_achievement",
     "best_spouse"},
    {"AnEntryThatIsNotThere", "first_shift", Set("first_shift", "_place", "Job:Astronaut"), "_place",
     "no Job named Astronaut"},
    {"AnObjectThatIsNotThere", "first_sleep", Set("first_sleep", "_place", "NapButton"), "_place",
     "no object named NapButton"},
    {"AnObjectOfEveryRow", "first_meal", Set("first_meal", "_place", "EatButton"), "_place",
     "objects are named EatButton"},
    {"WordsWithTooFewForms", "postcards",
     [](ContentFiles& files) {
         ContentJson texts = ContentJson::parse(files.at("goals/texts.json"));
         // Two forms split by one bar, where Russian needs three. The edit is in the texts file,
         // yet the error must name the ladder's file and the goal's _text.
         texts.at("goal_postcards")["ru"] = "Соберите {n} открытку|Соберите {n} открыток";
         files.at("goals/texts.json") = texts.dump();
     },
     "_text", "Russian counts with 3 forms"},
};

class GoalsContentTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(GoalsContentTest, StopsTheLoadNamingTheGoalAndTheField) {
    const Mistake& c = GetParam();
    test::CustomGame game(c.edit);
    const auto error = game.TryStart();
    // An assertion that ends the test, because the checks below dereference error, which is
    // undefined when the optional is empty.
    ASSERT_TRUE(error.has_value()) << "the ladder loaded";
    EXPECT_EQ(error->file, test::kGoals) << error->Message();
    EXPECT_EQ(error->entry, c.goal) << error->Message();
    EXPECT_EQ(error->field, c.field) << error->Message();
    EXPECT_NE(error->problem.find(c.said), std::string::npos) << error->Message();
}

INSTANTIATE_TEST_SUITE_P(Cases, GoalsContentTest, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

// The control for the cases above: with an edit that does nothing the load succeeds, so their
// errors come from their edits.
TEST(GoalsContentTest, TheShippedLadderLoads) {
    test::CustomGame game([](ContentFiles&) {});
    const auto error = game.TryStart();
    // The message is evaluated only when the expectation fails, so an empty error is not
    // dereferenced on success.
    EXPECT_FALSE(error.has_value()) << error->Message();
}

}  // namespace
}  // namespace lifelong
