// The career: skill prices and yes/no skills, language lessons up to 100 %, and work (the order
// of its checks, bars at their cost, what it pays), the requirements label of a job and a job
// whose least values do not fit its skills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/UnlockRecorder.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Skill.h"
#include "content/Content.h"
#include "content/ContentSource.h"
#include "host/GameSubsystems.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/StandardServices.h"
#include "core/Bar.h"
#include "career/CareerController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

const std::string& NotEnoughMoney() {
    // Looked up on the first call and kept for the whole run, which is what makes returning a
    // reference valid.
    static const std::string text = test::MessageText("HaveNotEnoughMoney_LN");
    return text;
}

// The caption of a skill's price: a message text, a line break and the money.
std::string PriceCaption(const char* message, int price) {
    // For 55 under "Upgrade_LN" this gives the message, a line break and "<sprite=1> 55".
    return test::MessageText(message) + "\n<sprite=1> " + std::to_string(price);
}

// The catalogue component of a row; a row without one fails the test.
template <class T>
T& Row(test::TestGame& game, const std::string& path) {
    T* component = game.At(path).GetComponent<T>();
    if (!component) {
        const std::string problem = "no " + std::string(T::kTypeName) + " at " + path;
        // The failure is recorded and then thrown as well: the function has to return a reference,
        // so there is nothing it could hand back without a component.
        ADD_FAILURE() << problem;
        throw std::runtime_error(problem);
    }
    return *component;
}

// Money compares as saved: a NaN is the same NaN.
bool SameMoney(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Opens a panel as its tab does, so the buttons on it take presses.
void OpenPanel(test::TestGame& game, const char* panel) {
    game.Manager().OpenPanel(&game.At(panel));
    // Called for its side effect: it takes out the sounds made so far, so the next call returns
    // only those of the presses under test.
    game.Sounds();
}

// The runner's game on a saved game that holds `money` and the `puts`.
void LoadWithMoney(RunnerGame& game, float money, const std::vector<std::string>& puts = {}) {
    // The money has to be in the store before the load, which is when the game picks it up.
    game.Store().SetFloat("money", money);
    game.Load(puts);
}

// ---- Skills ----

void WithContentPrices(test::ContentFiles& files) {
    // The two prices are meant to act differently: 999 must have no effect on the graded Cooking,
    // while 123 is what the yes/no licence really costs.
    test::SetEntryField(files, "career/catalogue/skills.json", "Cooking", "_skillUpgradePrice", 999);
    test::SetEntryField(files, "career/catalogue/skills.json", "Driving Licence", "_skillUpgradePrice", 123);
}

// Plays one purchase for each saved level and checks the price before and after it. The rule is 50
// + 5 * level, so level 4 costs 70 and level 100 costs 550.
TEST(SkillTest, GradedPriceIsFiftyPlusFivePerLevelWhateverTheContentSays) {
    struct Case {
        // Empty means that the store has no key at all, as for a new player, which is not the same
        // as a saved 0.
        std::optional<std::int32_t> saved;
        std::int16_t level;
        int price;
    };
    // A level saved below 0 (only an edited store holds one) is taken as 0, never as a cheap level.
    const Case cases[] = {{std::nullopt, 0, 50}, {1, 1, 55}, {4, 4, 70}, {100, 100, 550}, {-50, 0, 50}, {-1, 0, 50}};
    for (const Case& c : cases) {
        // The -999 only labels the case without a saved level in the failure output; it never
        // reaches the game.
        SCOPED_TRACE(c.saved ? *c.saved : -999);
        CustomGame game(WithContentPrices);
        if (c.saved) game.Store().SetInt("Cooking_value", *c.saved);
        // The money is exactly the price, so the purchase succeeds only if the check accepts an
        // equal sum, and it must leave 0.
        game.Store().SetFloat("money", static_cast<float>(c.price));
        game.Start();
        game.Wait(3);
        OpenPanel(game, "LearnPanel");
        Skill& cooking = Row<Skill>(game, "%Skill:Cooking");
        // The row's field holds the computed price, so the 999 from the content has to be
        // overwritten by the time the row is loaded.
        EXPECT_EQ(cooking._skillUpgradePrice, c.price);
        EXPECT_EQ(game.At("%Skill:Cooking/UpgradeButton/SkillPrice").Text(), PriceCaption("Upgrade_LN", c.price));
        EXPECT_EQ(game.At("%Skill:Cooking/SkillLevel").Text(), std::to_string(c.level));

        // Exactly the price buys the next level, which costs five more.
        game.Click("%Skill:Cooking/UpgradeButton");
        EXPECT_EQ(game.Manager().money, 0.0f);
        EXPECT_EQ(game.StoredFloat("money"), 0.0f);
        // Counted from the corrected level: a saved -50 is taken as 0 and becomes 1, not -49.
        EXPECT_EQ(game.StoredInt("Cooking_value"), c.level + 1);
        EXPECT_EQ(game.At("%Skill:Cooking/SkillLevel").Text(), std::to_string(c.level + 1));
        EXPECT_EQ(game.At("%Skill:Cooking/UpgradeButton/SkillPrice").Text(), PriceCaption("Upgrade_LN", c.price + 5));
    }
}

// Unlike a graded skill, this one has two states. The test buys it with the exact price, then
// tries to buy it again, both in the same game and after a reload.
TEST(SkillTest, YesNoSkillCostsTheContentPriceAndIsBoughtOnce) {
    CustomGame game(WithContentPrices);
    game.Store().SetFloat("money", 123);
    game.Start();
    game.Wait(3);
    OpenPanel(game, "LearnPanel");
    const std::string row = "%Skill:Driving Licence";
    EXPECT_EQ(game.At(row + "/UpgradeButton/SkillPrice").Text(), PriceCaption("Complete_LN", 123));
    EXPECT_EQ(game.At(row + "/SkillLevel").Text(), test::MessageText("NotOwned_LN"));
    // Empties the sound list, so that the check after the click sees the purchase alone.
    game.Sounds();

    game.Click(row + "/UpgradeButton");
    EXPECT_EQ(game.Manager().money, 0.0f);
    EXPECT_EQ(game.Manager().xp, 20);
    EXPECT_EQ(game.StoredInt("Driving Licence_value"), 1);
    EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
    // The second round repeats the checks on a game built from the saved data, which proves that
    // ownership comes from the store and not just from the row's memory.
    for (bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded ? "after a reload" : "after the purchase");
        if (reloaded) {
            // Gives the player plenty of money, so a button that refuses the press does so because
            // the skill is owned and not because the price is missing.
            game.Store().SetFloat("money", 5000);
            game.Reload();
            game.Wait(3);
            OpenPanel(game, "LearnPanel");
        }
        EXPECT_EQ(game.At(row + "/UpgradeButton/SkillPrice").Text(), test::MessageText("YouBought_LN"));
        EXPECT_EQ(game.At(row + "/SkillLevel").Text(), test::MessageText("Owned_LN"));
        EXPECT_FALSE(game.At(row + "/UpgradeButton").button->interactable);
        // Goes to the host directly, whose result tells whether the button took the press; here it
        // must not.
        EXPECT_FALSE(game.Host().Click(game.At(row + "/UpgradeButton")));
    }
    // The 5000 put in before the reload is untouched, so the press on the owned skill charged
    // nothing.
    EXPECT_EQ(game.Manager().money, 5000.0f);
    EXPECT_EQ(game.StoredInt("Driving Licence_value"), 1);
}

// Calls the controller directly instead of pressing the button, and checks the money in the
// manager and in the store, the points, the level and the sounds for both outcomes.
TEST(SkillTest, UpgradeNeedsThePriceInHandAndGivesTwentyPointsTimesTheBooster) {
    struct Case {
        float money;
        std::uint8_t booster;
        bool bought;
        float moneyAfter;
        std::int16_t xp;
    };
    // The first and fourth cases sit on either side of the limit: 50 buys level 1, 49.99 does not.
    // Booster 2 doubles the 20 points to 40 but leaves the price alone.
    const Case cases[] = {
        {50, 1, true, 0, 20},
        {50, 2, true, 0, 40},
        {3000, 1, true, 2950, 20},
        {49.99f, 1, false, 49.99f, 0},
        {-10, 1, false, -10, 0},
        // A save an older build left not a number reads as no money at all.
        {std::numeric_limits<float>::quiet_NaN(), 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " money, booster " << int(c.booster));
        RunnerGame game;
        LoadWithMoney(game, c.money);
        GameManager& manager = game.Manager();
        // Set after the load and before the upgrade, since the points are worked out during the
        // upgrade.
        manager.xpBooster = c.booster;
        game.First<CareerController>().UpgradeSkill(Row<Skill>(game, "%Skill:Cooking"));
        EXPECT_TRUE(SameMoney(manager.money, c.moneyAfter)) << manager.money;
        // The fallback of 1 is a sum that no case expects, so a missing money key fails here
        // instead of passing for 0.
        EXPECT_TRUE(SameMoney(game.Store().GetFloat("money", 1), c.moneyAfter));
        EXPECT_EQ(manager.xp, c.xp);
        EXPECT_EQ(Row<Skill>(game, "%Skill:Cooking")._skillValue, c.bought ? 1 : 0);
        // A refused upgrade must not even write a 0: the key appears only with the first purchase.
        EXPECT_EQ(game.Store().HasKey("Cooking_value"), c.bought);
        if (c.bought) {
            EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
        } else {
            EXPECT_EQ(game.At("@errorMessage").Text(), NotEnoughMoney());
            // The click sounds before the money is checked, so a refusal plays both sounds, in
            // this order.
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
        }
    }
}

// ---- Languages ----

TEST(LanguageLessonTest, LessonCostsOneHundredAndTeachesOnePercentWithoutPoints) {
    // A lesson has a flat price, unlike a graded skill, so the cases only vary the money: 100 is
    // just enough and 99.99 is not.
    struct Case {
        float money;
        bool learns;
        float moneyAfter;
    };
    const Case cases[] = {{3000, true, 2900}, {100, true, 0}, {99.99f, false, 99.99f}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        RunnerGame game;
        // Starting at 41 keeps the lesson away from both ends: 42 is neither the first percent nor
        // a finished language.
        LoadWithMoney(game, c.money, {"learn_German int 41"});
        OpenPanel(game, "LearnPanel");
        game.Click("%LearnLanguage:German/LearnLanguageButton");
        const int percent = c.learns ? 42 : 41;
        EXPECT_EQ(game.Manager().money, c.moneyAfter);
        EXPECT_EQ(game.StoredInt("learn_German"), percent);
        // The label puts the percent sign in front of the number, "%42" and not "42%".
        EXPECT_EQ(game.At("%LearnLanguage:German/LanguageBar/BarValue").Text(), "%" + std::to_string(percent));
        EXPECT_EQ(game.At("%LearnLanguage:German/LanguageBar").slider->value, percent);
        EXPECT_EQ(game.Manager().xp, 0);
        // Stronger than the zero above: a lesson must not save any points at all, so the key stays
        // absent.
        EXPECT_FALSE(game.Store().HasKey("xp"));
        if (c.learns) {
            EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
            EXPECT_TRUE(game.At("%LearnLanguage:German/LearnLanguageButton").button->interactable);
        } else {
            EXPECT_EQ(game.At("@errorMessage").Text(), NotEnoughMoney());
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
        }
    }
}

using test::UnlockRecorder;

// The word a finished row shows, in letters whose capitals differ from language to language.
void WithCompletedWords(test::ContentFiles& files) {
    // Replaces the shipped word with known ones, so the expected capitals below do not depend on
    // the content. The letters ı, í, ń and the Cyrillic ones would stay small if only ASCII
    // letters were raised.
    test::SetTexts(files, "Completed_LN",
                   {{"en", "Completed"}, {"tr", "Tamamlandı"}, {"pt", "Concluído"}, {"ru", "Завершено"},
                    {"pl", "Ukończono"}, {"es", "Completado"}});
}

// Takes a language from 99 to 100 by its button and checks that the price gives way to the word in
// capitals, the button goes dead and the achievement is sent.
TEST(LanguageLessonTest, HundredthLessonCompletesTheRowInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* completed;
    };
    const Case cases[] = {
        {"English", "COMPLETED"},  {"Turkish", "TAMAMLANDI"}, {"Portuguese", "CONCLUÍDO"},
        {"Russian", "ЗАВЕРШЕНО"}, {"Polish", "UKOŃCZONO"},   {"Spanish", "COMPLETADO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Declared before the game so that it is destroyed after it: the game holds a plain
        // pointer to it.
        UnlockRecorder recorder;
        CustomGame game(WithCompletedWords, c.language);
        // One lesson short of the end, so a single press crosses it.
        game.Store().SetInt("learn_French", 99);
        game.Start();
        game.Host().Platform().gameServices = &recorder;
        game.Wait(3);
        OpenPanel(game, "LearnPanel");
        const std::string row = "%LearnLanguage:French";
        EXPECT_EQ(game.At(row + "/LearnLanguageButton/LanguagePriceText").Text(), "<sprite=1> 100");
        game.Click(row + "/LearnLanguageButton");
        EXPECT_EQ(game.At(row + "/LanguageBar/BarValue").Text(), "%100");
        EXPECT_EQ(game.At(row + "/LearnLanguageButton/LanguagePriceText").Text(), c.completed);
        EXPECT_FALSE(game.At(row + "/LearnLanguageButton").button->interactable);
        // Exactly one entry: the lesson that reaches 100 sends the achievement once.
        EXPECT_EQ(recorder.unlocks, std::vector<std::string>{"polyglot"});
    }
}

TEST(LanguageLessonTest, RowSavedAtOrPastTheEndLoadsCompleteWithoutANewAchievement) {
    struct Case {
        std::int32_t saved;
        const char* shown;
    };
    // 150 is shown as saved, so the row does not cut at 100. 300 is shown as 255, the most the
    // row's value holds.
    const Case cases[] = {{100, "%100"}, {150, "%150"}, {300, "%255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        UnlockRecorder recorder;
        CustomGame game(WithCompletedWords, "Turkish");
        game.Store().SetInt("learn_Spanish", c.saved);
        game.Start();
        // Put in place before the wait, so that an achievement sent while the rows settle would be
        // recorded too.
        game.Host().Platform().gameServices = &recorder;
        game.Wait(3);
        const std::string row = "%LearnLanguage:Spanish";
        EXPECT_EQ(game.At(row + "/LanguageBar/BarValue").Text(), c.shown);
        EXPECT_EQ(game.At(row + "/LearnLanguageButton/LanguagePriceText").Text(), "TAMAMLANDI");
        EXPECT_FALSE(game.At(row + "/LearnLanguageButton").button->interactable);
        // A finished language found in the save is no new success. Only the lesson that reaches
        // 100 sends the achievement; otherwise each start would send it again.
        EXPECT_EQ(recorder.unlocks, std::vector<std::string>{});
    }
}

// Plays the same two final lessons twice: first with a recorder, which sees what the game sends,
// then with the usual services, which decide what the player sees.
TEST(LanguageLessonTest, EachLanguageFinishedSendsPolyglotAndOurClientAnnouncesItOnce) {
    const std::vector<std::string> puts = {"learn_French int 99", "learn_Korean int 99"};
    {
        UnlockRecorder recorder;
        RunnerGame game;
        game.Host().Platform().gameServices = &recorder;
        game.Load(puts);
        OpenPanel(game, "LearnPanel");
        game.Click("%LearnLanguage:French/LearnLanguageButton");
        game.Click("%LearnLanguage:Korean/LearnLanguageButton");
        // The game itself does not remember having sent it, so the second language sends it again.
        // Dropping the repeat is left to the services.
        EXPECT_EQ(recorder.unlocks, (std::vector<std::string>{"polyglot", "polyglot"}));
    }
    RunnerGame game;
    game.Load(puts);
    OpenPanel(game, "LearnPanel");
    game.Click("%LearnLanguage:French/LearnLanguageButton");
    EXPECT_TRUE(game.At("AchievementToast").ActiveSelf());
    // Lets the first toast run out, so that a toast seen after the second language could only be a
    // new one.
    game.Wait(3);
    game.Click("%LearnLanguage:Korean/LearnLanguageButton");
    EXPECT_FALSE(game.At("AchievementToast").ActiveSelf());
    // The services' output holds a single line although two languages were finished.
    EXPECT_EQ(game.Output("services"), "achievement polyglot\n");
}

// Loading a row connects its button, so loading it again could connect it twice and charge twice
// for one press. This holds for language rows and skill rows alike.
TEST(CareerRowTest, RowLoadedAgainStillTakesOnePaymentAPress) {
    RunnerGame game;
    game.Load();
    OpenPanel(game, "LearnPanel");
    LearnLanguage& german = Row<LearnLanguage>(game, "%LearnLanguage:German");
    Skill& cooking = Row<Skill>(game, "%Skill:Cooking");
    german.LoadDatas();
    german.LoadDatas();
    cooking.LoadDatas();
    cooking.LoadDatas();
    // Checked before any press, so a failure points to the extra handler itself and not just to
    // the wrong sum it leads to.
    EXPECT_EQ(game.At("%LearnLanguage:German/LearnLanguageButton").button->click.size(), 1u);
    EXPECT_EQ(game.At("%Skill:Cooking/UpgradeButton").button->click.size(), 1u);
    game.Click("%LearnLanguage:German/LearnLanguageButton");
    // One lesson takes 100 of the starting 3000. With one more handler for each extra load, the
    // press would take 300 and leave 2700.
    EXPECT_EQ(game.Manager().money, 2900.0f);
    EXPECT_EQ(german._value, 1);
    game.Click("%Skill:Cooking/UpgradeButton");
    EXPECT_EQ(game.Manager().money, 2850.0f);
    EXPECT_EQ(cooking._skillValue, 1);
}

// ---- Work ----

struct WorkCase {
    const char* name;
    const char* job;
    // The saved value of each bar before the work, compared with the job's cost.
    std::int32_t hunger, happiness, energy;
    std::vector<std::pair<const char*, std::int32_t>> skills;  // saved levels
    const char* refusal;                                       // a key of the messages; nullptr: the work is done
    // Read only when the work is done; cases that are refused expect the starting values and leave
    // 0 here.
    std::int16_t barsAfter;
};

// The two jobs the work cases play, with the costs and the least skills the cases are about.
void WithTestJobs(test::ContentFiles& files) {
    const char* jobs = "career/catalogue/jobs.json";
    test::SetEntryField(files, jobs, "Personal Trainer", "_hungerValue", 10);
    // Skills and least values are paired by position: Fitness 8, Communication 4. The two lists
    // must keep the same length, or the content is refused.
    test::SetEntryField(files, jobs, "Personal Trainer", "_skills", {"Fitness", "Communication"});
    test::SetEntryField(files, jobs, "Personal Trainer", "_values", {8, 4});
    test::SetEntryField(files, jobs, "Journalist", "_hungerValue", 12);
    test::SetEntryField(files, jobs, "Journalist", "_skills", {"Writing", "Communication", "Driving Licence"});
    // The 1 belongs to the driving licence and means that it must be owned.
    test::SetEntryField(files, jobs, "Journalist", "_values", {12, 8, 1});
}

// The first cases repair one shortage at a time, so the message moves from hunger to happiness to
// energy to skills. That shows both the order of the checks and that a later failure stays hidden
// behind an earlier one.
TEST(WorkTest, ChecksGoHungerHappinessEnergyThenSkillsAndOnlyTheFirstFailureShows) {
    const char* hungry = "MaxHunger_LN";
    const char* unhappy = "NotHappy_LN";
    const char* tired = "MaxTired_LN";
    const char* unskilled = "NotReadyForJob_LN";
    // The Personal Trainer costs 10 of each bar and asks for Fitness 8 and Communication 4.
    const char* trainer = "Personal Trainer";
    // The Journalist costs 12 and asks for Writing 12, Communication 8 and the driving licence, a
    // yes/no skill.
    const char* journalist = "Journalist";
    // Each limit is tried on both sides: a bar at 9 refuses a cost of 10 and a bar at 10 pays it
    // down to 0; Fitness 7 is refused and 8 is enough.
    const std::vector<WorkCase> cases = {
        {"every bar short, no skills", trainer, 9, 9, 9, {}, hungry, 0},
        {"happiness and energy short", trainer, 10, 9, 9, {}, unhappy, 0},
        {"energy short", trainer, 10, 10, 9, {}, tired, 0},
        {"no skills", trainer, 10, 10, 10, {}, unskilled, 0},
        {"first skill one short", trainer, 10, 10, 10, {{"Fitness_value", 7}, {"Communication_value", 4}}, unskilled, 0},
        {"second skill one short", trainer, 10, 10, 10, {{"Fitness_value", 8}, {"Communication_value", 3}}, unskilled, 0},
        {"bars at the cost, skills at the least", trainer, 10, 10, 10,
         {{"Fitness_value", 8}, {"Communication_value", 4}}, nullptr, 0},
        {"more than enough", trainer, 100, 100, 100, {{"Fitness_value", 200}, {"Communication_value", 4}}, nullptr, 90},
        {"no licence", journalist, 100, 100, 100, {{"Writing_value", 12}, {"Communication_value", 8}}, unskilled, 0},
        {"licence bought", journalist, 100, 100, 100,
         {{"Writing_value", 12}, {"Communication_value", 8}, {"Driving Licence_value", 1}}, nullptr, 88},
    };
    for (const WorkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CustomGame game(WithTestJobs);
        // The bars and skills are saved before the start, because the game reads them while it
        // loads.
        game.Store().SetInt("hunger", c.hunger);
        game.Store().SetInt("happiness", c.happiness);
        game.Store().SetInt("energy", c.energy);
        for (const auto& [key, value] : c.skills) game.Store().SetInt(key, value);
        game.Start();
        game.Wait(3);
        game.Sounds();
        GameManager& manager = game.Manager();
        Job& job = Row<Job>(game, std::string("%Job:") + c.job);
        game.First<CareerController>().Work(job);
        if (c.refusal) {
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText(c.refusal));
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
            // A refusal must cost nothing, even when some bars could have paid: all are compared
            // with their starting values, so a bar charged before a later check failed would show
            // up.
            EXPECT_EQ(game.NeedBar("hunger")._value, c.hunger);
            EXPECT_EQ(game.NeedBar("happiness")._value, c.happiness);
            EXPECT_EQ(game.NeedBar("energy")._value, c.energy);
            EXPECT_EQ(manager.money, 3000.0f);
            EXPECT_EQ(manager.xp, 0);
            // Nothing was written either: the 3000 is the starting sum, and the store gets a money
            // key only once it changes.
            EXPECT_FALSE(game.Store().HasKey("money"));
        } else {
            EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
            EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
            for (const char* bar : {"hunger", "happiness", "energy"}) {
                EXPECT_EQ(game.NeedBar(bar)._value, c.barsAfter) << bar;
                EXPECT_EQ(game.StoredInt(bar), c.barsAfter) << bar;
            }
            // The salary is read from the row and not written here, so the test survives a change
            // of the shipped pay.
            EXPECT_EQ(manager.money, 3000.0f + static_cast<float>(job._salary));
            EXPECT_EQ(game.StoredFloat("money"), manager.money);
            EXPECT_EQ(manager.xp, 50);
        }
    }
}

// A job's cost as its row shows it: the same points taken from each bar, by the bar's icon.
std::string JobCostText(int points) {
    std::string text;
    for (const char* bar : {"hunger", "happiness", "energy"}) {
        if (!text.empty()) text += ' ';
        text += "-" + std::to_string(points) + " " + test::ShippedEntry("core/catalogue/bars.json", bar)["_icon"].get<std::string>();
    }
    return text;
}

// The lowest edge of the bar check: empty bars against a cost of 0 still count as enough, so the
// work is done and the bars stay at 0 and do not drop below.
TEST(WorkTest, JobThatCostsNothingLeavesTheBarsAndStillPays) {
    CustomGame game([](test::ContentFiles& files) {
        test::SetEntryField(files, "career/catalogue/jobs.json", "Dishwasher", "_hungerValue", 0);
    });
    for (const char* bar : {"hunger", "happiness", "energy"}) game.Store().SetInt(bar, 0);
    game.Start();
    game.Wait(3);
    EXPECT_EQ(game.At("%Job:Dishwasher/JobHungerBorder/JobHungerValue").Text(), JobCostText(0));
    game.Manager().xpBooster = 2;
    OpenPanel(game, "JobsPanel");
    game.Click("%Job:Dishwasher/JobButton");
    for (const char* bar : {"hunger", "happiness", "energy"}) EXPECT_EQ(game.NeedBar(bar)._value, 0) << bar;
    EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
    EXPECT_EQ(game.Manager().money, 3000.0f + static_cast<float>(Row<Job>(game, "%Job:Dishwasher")._salary));
    // The usual 50 points of a shift, doubled by the booster of 2.
    EXPECT_EQ(game.Manager().xp, 100);
}

// A least level of a graded skill and a yes/no skill as the requirements label shows them.
std::string Least(int level, const char* skill, const char* code) {
    // Only the number is coloured; the name of the skill follows in plain text, so Least(3,
    // "Cooking", "en") is a green 3 and then the name.
    return "<color=#3A9827>" + std::to_string(level) + "</color> " + test::EntryText("career/catalogue/skills.json", skill, code);
}
std::string YesNo(const char* skill, const char* code) {
    // Here the name itself is coloured and no number is shown, since the least value of such a
    // skill can only mean owned.
    return "<color=#3A9827>" + test::EntryText("career/catalogue/skills.json", skill, code) + "</color>";
}

void WithRequirementJobs(test::ContentFiles& files) {
    // Builds on the work jobs, so the Journalist still asks for Writing 12, Communication 8 and
    // the licence.
    WithTestJobs(files);
    const char* jobs = "career/catalogue/jobs.json";
    test::SetEntryField(files, jobs, "Cook", "_skills", {"Cooking"});
    test::SetEntryField(files, jobs, "Cook", "_values", {3});
    test::SetEntryField(files, jobs, "Delivery Driver", "_skills", {"Driving Licence"});
    test::SetEntryField(files, jobs, "Delivery Driver", "_values", {1});
    // Both lists are emptied together, as a value without its skill is a content error.
    test::SetEntryField(files, jobs, "Dishwasher", "_skills", test::ContentJson::array());
    test::SetEntryField(files, jobs, "Dishwasher", "_values", test::ContentJson::array());
}

TEST(JobRowTest, RequirementsListTheLeastLevelsAndNameYesNoSkillsOnly) {
    struct Case {
        const char* language;
        const char* job;
        std::string needs;
    };
    // Covers a mix of both kinds, each kind alone and a job without skills, whose label is empty.
    // The Turkish and Russian cases show that the names follow the player's language while the
    // numbers and colours stay.
    const Case cases[] = {
        {"English", "Journalist",
         Least(12, "Writing", "en") + "\n" + Least(8, "Communication", "en") + "\n" + YesNo("Driving Licence", "en")},
        {"English", "Cook", Least(3, "Cooking", "en")},
        {"English", "Delivery Driver", YesNo("Driving Licence", "en")},
        {"English", "Dishwasher", ""},
        {"Turkish", "Journalist",
         Least(12, "Writing", "tr") + "\n" + Least(8, "Communication", "tr") + "\n" + YesNo("Driving Licence", "tr")},
        {"Russian", "Personal Trainer", Least(8, "Fitness", "ru") + "\n" + Least(4, "Communication", "ru")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.job);
        CustomGame game(WithRequirementJobs, c.language);
        game.Start();
        game.Wait(3);
        EXPECT_EQ(game.At(std::string("%Job:") + c.job + "/JobNeeds").Text(), c.needs);
    }
}

TEST(JobRowTest, RowShowsNameSalaryAndCost) {
    // The expected texts come from the shipped entry, so tuning the job's pay, cost or name does
    // not break the test.
    const test::ContentJson& journalist = test::ShippedEntry("career/catalogue/jobs.json", "Journalist");
    RunnerGame game("Turkish");
    game.Load();
    EXPECT_EQ(game.At("%Job:Journalist/JobName").Text(), "<b>" + journalist["_tr"].get<std::string>() + "</b>");
    EXPECT_EQ(game.At("%Job:Journalist/JobButton/Salary").Text(),
              "<sprite=1> " + std::to_string(journalist["_salary"].get<int>()));
    EXPECT_EQ(game.At("%Job:Journalist/JobHungerBorder/JobHungerValue").Text(),
              JobCostText(journalist["_hungerValue"].get<int>()));
    EXPECT_EQ(game.At("%Job:Journalist/JobImage").image->picture, journalist["_jobSprite"].get<std::string>());
}

// The layout's own text comes before the requirements. A job with skills keeps it whole and adds
// its list; a job without them drops the last character, such as the line break after "Needs:".
TEST(JobRowTest, LaidOutRequirementsTextLosesItsLastCharacterWithoutSkills) {
    struct Case {
        const char* laidOut;
        const char* withoutSkills;
        const char* withCooking;
    };
    // The last character, not the last byte: a tick or an emoji goes whole.
    const Case cases[] = {
        {"Needs:\n", "Needs:", "Needs:\n<color=#3A9827>3</color> Cooking"},
        {"Gereksinim yok ✓", "Gereksinim yok ", "Gereksinim yok ✓<color=#3A9827>3</color> Cooking"},
        {"Kein 🔒", "Kein ", "Kein 🔒<color=#3A9827>3</color> Cooking"},
        {"é", "", "é<color=#3A9827>3</color> Cooking"},
    };
    for (const Case& c : cases) {
        // Printed in escaped form, so that a line break in the text stays visible in the failure
        // output.
        SCOPED_TRACE(testing::PrintToString(std::string(c.laidOut)));
        CustomGame game([&](test::ContentFiles& files) {
            test::SetEntryField(files, "career/catalogue/jobs.json", "Cook", "_skills", {"Cooking"});
            test::SetEntryField(files, "career/catalogue/jobs.json", "Cook", "_values", {3});
            test::SetEntryField(files, "career/catalogue/jobs.json", "Dishwasher", "_skills", test::ContentJson::array());
            test::SetEntryField(files, "career/catalogue/jobs.json", "Dishwasher", "_values", test::ContentJson::array());
            // Edits the label in the layout, so the rows of both jobs below start from the same
            // text.
            test::EditLayout(files, test::NamedObject("JobNeeds"),
                             [&](test::ContentJson& needs) { needs["label"]["text"] = c.laidOut; });
        });
        game.Start();
        game.Wait(3);
        EXPECT_EQ(game.At("%Job:Dishwasher/JobNeeds").Text(), c.withoutSkills);
        EXPECT_EQ(game.At("%Job:Cook/JobNeeds").Text(), c.withCooking);
    }
}

// Builds the content with one job spoilt each time and checks every part of the error, since the
// file, entry and field are what lead an author to the mistake.
TEST(JobContentTest, LeastValuesThatDoNotFitTheSkillsAreAContentError) {
    struct Case {
        const char* entry;
        test::ContentJson skills, values;
        const char* problem;
    };
    const char* notOnePerSkill = "must have one entry per entry of _skills";
    // The first three cases break the pairing: two values for one skill, one value for two skills,
    // and a value with no skill. In the last two the lengths agree and the value for the licence
    // is out of range.
    const Case cases[] = {
        {"Cook", {"Cooking"}, {3, 4}, notOnePerSkill},
        {"Personal Trainer", {"Fitness", "Communication"}, {8}, notOnePerSkill},
        {"Dishwasher", test::ContentJson::array(), {1}, notOnePerSkill},
        // A yes/no skill is 0 or 1, so a job asking for more could never be worked.
        {"Delivery Driver", {"Driving Licence"}, {2},
         R"(2 for the yes/no skill "Driving Licence", which is only ever 0 or 1)"},
        {"Journalist", {"Writing", "Communication", "Driving Licence"}, {12, 8, 255},
         R"(255 for the yes/no skill "Driving Licence", which is only ever 0 or 1)"},
    };
    std::string readError;
    const auto shipped = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, readError);
    // Must stop the test here, because the files are read through this result in every case.
    ASSERT_TRUE(shipped) << readError;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Each case edits its own copy, so the mistakes do not pile up and the folder is read only
        // once.
        test::ContentFiles files(shipped->Files().begin(), shipped->Files().end());
        test::SetEntryField(files, "career/catalogue/jobs.json", c.entry, "_skills", c.skills);
        test::SetEntryField(files, "career/catalogue/jobs.json", c.entry, "_values", c.values);
        ContentSource source;
        // The texts can be moved out because this copy is not used again in the case.
        for (auto& [path, text] : files) source.Add(path, std::move(text));
        auto parsed = Content::Parse(source);
        // Parsing has to succeed: the mismatch comes to light only when the screen is built. The
        // error is taken out only when the check fails, which is the one time it is there to take.
        ASSERT_TRUE(std::holds_alternative<Content>(parsed)) << std::get<ContentError>(parsed).Message();
        StandardServices services;
        Screen screen(services, GameComponents());
        const std::optional<ContentError> error = std::get<Content>(parsed).Build(screen);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->file, "career/catalogue/jobs.json");
        EXPECT_EQ(error->entry, c.entry);
        EXPECT_EQ(error->field, "_values");
        EXPECT_EQ(error->problem, c.problem);
        // The full message is put together from the same parts, so its wording is fixed here as
        // well as its fields.
        EXPECT_EQ(error->Message(),
                  "career/catalogue/jobs.json: entry \"" + std::string(c.entry) + "\": field \"_values\": " + c.problem);
    }
}

// The counterpart of the licence cases above: 255 is refused for a yes/no skill but accepted for a
// graded one, so the limit depends on the kind of skill.
TEST(JobContentTest, GradedSkillsMayBeAskedForAtAnyLevel) {
    CustomGame game([](test::ContentFiles& files) {
        test::SetEntryField(files, "career/catalogue/jobs.json", "Cook", "_skills", {"Cooking"});
        test::SetEntryField(files, "career/catalogue/jobs.json", "Cook", "_values", {255});
    });
    const std::optional<ContentError> error = game.TryStart();
    // The message is read only when the check fails, which is exactly when there is an error to
    // read it from.
    EXPECT_FALSE(error.has_value()) << error->Message();
}

}  // namespace
}  // namespace lifelong
