// Trips and postcards: the checks of a trip (money first, then 10 % of its language), what a
// trip does (price, full happiness, trip view, postcard, completion sound 5 s later), the
// collection rebuilt at start from the visited marks, "traveler" at exactly 20 postcards, the
// trip view closed by its button or its animation's end, and destination content mistakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/UnlockRecorder.h"
#include "career/Vacation.h"
#include "content/ContentError.h"
#include "core/GameManager.h"
#include "platform/GameServices.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"
#include "core/Bar.h"
#include "career/TravelController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

// Key of the destination catalogue for the test helpers, both when expected values are read from
// the shipped entries and when a test swaps a field before the start. Load errors are expected to
// name this same text as their file.
constexpr const char* kCatalogue = "career/catalogue/vacations.json";
const char* const kDestination = "Eiffel Tower";
// Built at start-up from kDestination, and kButton is built from it in turn, so the order of these
// declarations matters.
const std::string kRow = std::string("%Vacation:") + kDestination;
const std::string kButton = kRow + "/VacationButton";

// Reads the price from the shipped entry, so a changed price in the content moves the expected
// amounts along with it.
int Price(const std::string& destination = kDestination) {
    return test::ShippedEntry(kCatalogue, destination)["_price"].get<int>();
}

std::string WantedLanguage(const std::string& destination = kDestination) {
    return test::ShippedEntry(kCatalogue, destination)["_wantedLanguage"].get<std::string>();
}

std::string Location(const std::string& destination) {
    return test::ShippedEntry(kCatalogue, destination)["_location"].get<std::string>();
}

// Store key of the percentage learnt in the language the destination asks for. The key holds the
// language and not the place, so two destinations wanting the same language share one percentage.
std::string LearntKey(const std::string& destination = kDestination) { return "learn_" + WantedLanguage(destination); }

// One key per destination, so a second trip to the same place leaves a single mark. The rebuild of
// the postcards after a restart depends on that.
std::string VisitedKey(const std::string& destination) { return destination + "_isVisited"; }

using test::UnlockRecorder;

// Reading the sounds also empties the record, so the discarded call drops whatever loading and
// opening the panel played. Tests can then compare the full list of sounds that follow their own
// click.
void OpenFunPanel(test::TestGame& game) {
    game.Manager().OpenPanel(&game.At("FunPanel"));
    game.Sounds();
}

SceneObject& Postcards(test::TestGame& game) { return *game.First<TravelController>().postCardsParent; }

// The runner's game with `money` and the destination's language at `percent`.
void LoadForTrip(RunnerGame& game, float money, int percent, std::vector<std::string> puts = {}) {
    // Money and percentage go into the store before Load, because the game takes its starting
    // values from there. The texts in puts are handed to Load in the form "happiness int 50".
    game.Store().SetFloat("money", money);
    game.Store().SetInt(LearntKey(), percent);
    game.Load(puts);
    OpenFunPanel(game);
}

TEST(VacationRowTest, ShowsNameLanguagePriceAndPictureInTheUiLanguage) {
    struct Case {
        const char* language;
        const char* code;
    };
    // The game is started with the language's name, while the expected texts are looked up by its
    // short code, so each case carries both.
    for (const Case& c : {Case{"English", "en"}, Case{"Turkish", "tr"}, Case{"Russian", "ru"}}) {
        SCOPED_TRACE(c.language);
        const std::string code = c.code;
        RunnerGame game(c.language);
        game.Load();
        // A destination has no translations: its name reads the same in every language.
        EXPECT_EQ(game.At(kRow + "/VacationName").Text(), kDestination);
        // The row writes the requirement as "10%", whereas the warning after a refused trip writes
        // "min. %10". The two texts are built separately and must not be merged.
        EXPECT_EQ(game.At(kRow + "/WantedLanguage").Text(),
                  test::MessageText("YouNeed_LN", code) + " 10% " +
                      test::EntryText("career/catalogue/languages.json", WantedLanguage(), code));
        EXPECT_EQ(game.At(kRow + "/VacationImage").image->picture,
                  test::ShippedEntry(kCatalogue, kDestination)["_sprite"].get<std::string>());
        // The expected price goes through the manager's own formatting, so this checks that the
        // row shows the right amount and not how money is written.
        EXPECT_EQ(game.At(kButton + "/VacationPrice").Text(), game.Manager().MoneyFormat(static_cast<float>(Price())));
    }
}

// Money is tested first, then the language; a refused trip changes nothing.
TEST(TripTest, AsksForThePriceThenTenPercentOfTheLanguage) {
    struct Case {
        const char* name;
        // With 0 the player holds the price exactly, which is enough; with 1 the trip is refused
        // even when the language is at 100 %.
        float moneyBelowPrice;  // money is the price minus this
        int percent;
        bool taken;
        const char* message;  // "" for the language warning
    };
    const Case cases[] = {
        {"language at 9 %", 0, 9, false, ""},
        {"language at 10 %", 0, 10, true, "VacationDone_LN"},
        {"language complete", 0, 100, true, "VacationDone_LN"},
        {"one short of the price", 1, 100, false, "HaveNotEnoughMoney_LN"},
        {"no money, no language: money first", 1, 0, false, "HaveNotEnoughMoney_LN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerGame game;
        const float money = static_cast<float>(Price()) - c.moneyBelowPrice;
        LoadForTrip(game, money, c.percent);
        game.Click(kButton);
        // An empty message in the case selects the language warning, which has to be put together
        // from two translated texts and so cannot be a plain message key.
        const std::string expected =
            *c.message ? test::MessageText(c.message)
                       : test::MessageText("YouNeed_LN") + " min. %10 " +
                             test::EntryText("career/catalogue/languages.json", WantedLanguage(), "en");
        EXPECT_EQ(game.Manager().errorMessage->Text(), expected);
        // A refused trip must leave the money as it was; a taken one subtracts the price once.
        EXPECT_EQ(game.Manager().money, c.taken ? money - static_cast<float>(Price()) : money);
        EXPECT_EQ(Postcards(game).ChildCount(), c.taken ? 1u : 0u);
        EXPECT_EQ(game.First<TravelController>().vacationAnimation->ActiveSelf(), c.taken);
        if (c.taken) EXPECT_EQ(game.StoredString(VisitedKey(kDestination)), "YES");
        else EXPECT_FALSE(game.Store().HasKey(VisitedKey(kDestination)));
        const Sounds sounds = game.Sounds();
        // The click comes first and the verdict second. The completion sound is missing here
        // because no time has passed since the trip.
        EXPECT_EQ(sounds, (Sounds{"effects click", c.taken ? "effects good" : "effects bad"}));
    }
}

TEST(TripTest, TakenWithExactlyThePriceLeavesNoMoneyAndAGreenMessageHeadedByThePlace) {
    struct Case {
        const char* language;
        // Capitals depend on the language: Turkish turns i into İ, not I. The expected heading
        // therefore needs the language itself beside the code used for looking up messages.
        Language ui;
        const char* code;
    };
    const Case cases[] = {{"English", Language::English, "en"}, {"Turkish", Language::Turkish, "tr"},
                          {"Russian", Language::Russian, "ru"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        RunnerGame game(c.language);
        LoadForTrip(game, static_cast<float>(Price()), 10);
        game.Click(kButton);
        GameManager& manager = game.Manager();
        EXPECT_EQ(manager.money, 0.0f);
        // The stored amount is checked as well as the one in memory, so the payment has to be
        // saved by the trip itself.
        EXPECT_EQ(game.StoredFloat("money"), 0.0f);
        EXPECT_EQ(manager.errorHeaderColor->image->color, manager.green);
        // The place in capitals heads the message and the trip view.
        const std::string place = UpperCase(Location(kDestination), c.ui);
        EXPECT_EQ(manager.errorHeader->Text(), place);
        EXPECT_EQ(manager.errorMessage->Text(), test::MessageText("VacationDone_LN", c.code));
        EXPECT_EQ(game.First<TravelController>().vacationCompletedText->Text(), place + " " + test::MessageText("Completed_LN", c.code));
    }
}

TEST(TripTest, FillsHappinessToItsMaximumEvenWhenFull) {
    struct Case {
        const char* name;
        int happiness;
        int maximum;
    };
    // The full case shows that a trip with nothing to gain is still taken and paid for. The raised
    // maximum shows that happiness goes to the player's own limit: 30 of 180 must end at 180, not
    // at 100.
    const Case cases[] = {{"empty", 0, 100}, {"half", 50, 100}, {"full", 100, 100}, {"raised maximum", 30, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerGame game;
        LoadForTrip(game, static_cast<float>(Price()), 10,
                    {"happiness int " + std::to_string(c.happiness),
                     "max_happiness int " + std::to_string(c.maximum)});
        game.Click(kButton);
        EXPECT_EQ(game.NeedBar("happiness")._value, c.maximum);
        EXPECT_EQ(game.StoredInt("happiness"), c.maximum);
        EXPECT_EQ(game.Manager().money, 0.0f);
        EXPECT_EQ(Postcards(game).ChildCount(), 1u);
    }
}

// The dearest price a destination can have neither wraps nor turns into a gift.
TEST(TripTest, PriceAtTheTopOfItsRangeIsComparedAndPaidAsMoney) {
    // A float cannot hold 2147483647, so this becomes 2147483648, one more than an int can take.
    // Price and money must therefore be compared and subtracted as floats; turning this value back
    // into an int would overflow.
    const float top = static_cast<float>(INT32_MAX);
    struct Case {
        float money;
        bool taken;
    };
    // 3000 is refused, which would fail if the price wrapped to a negative number. Exactly top
    // leaves 0, and twice top leaves top, both without rounding because they are powers of two.
    for (const Case& c : {Case{3000, false}, Case{top, true}, Case{2 * top, true}}) {
        SCOPED_TRACE(c.money);
        CustomGame game([](test::ContentFiles& files) {
            test::SetEntryField(files, kCatalogue, kDestination, "_price", INT32_MAX);
        });
        // The store is filled before Start for the same reason as in LoadForTrip, which takes a
        // RunnerGame and so cannot be used with this altered content.
        game.Store().SetFloat("money", c.money);
        game.Store().SetInt(LearntKey(), 10);
        game.Start();
        game.Wait(3);
        OpenFunPanel(game);
        game.Click(kButton);
        EXPECT_EQ(game.Manager().money, c.taken ? c.money - top : c.money);
        EXPECT_EQ(Postcards(game).ChildCount(), c.taken ? 1u : 0u);
    }
}

TEST(PostcardTest, ShowsTheDestinationOnAColourOfTheListAndComesBackOncePerDestination) {
    RunnerGame game;
    const std::string second = "Hagia Sophia";
    game.Store().SetInt("learn_" + WantedLanguage(second), 10);
    // Pays for three trips: two to the first destination and one to the second. The second one's
    // language was set above, since LoadForTrip sets just the first one's.
    LoadForTrip(game, static_cast<float>(2 * Price() + Price(second)), 10);
    game.Click(kButton);
    game.Click("@vacationAnimation/VacationClose");
    game.Click(kButton);
    game.Click("@vacationAnimation/VacationClose");
    game.Click("%Vacation:" + second + "/VacationButton");
    // While the game runs, each trip adds its own card, so the repeated destination counts twice:
    // 2 + 1 = 3.
    ASSERT_EQ(Postcards(game).ChildCount(), 3u);
    SceneObject& card = *Postcards(game).Child(std::size_t{0});
    // The controller's postCard refers to the newest card, here the third, while the checks below
    // look at the oldest.
    EXPECT_EQ(game.First<TravelController>().postCard, Postcards(game).Child(std::size_t{2}));
    EXPECT_EQ(card.FindDescendant("PostCardName")->Text(), test::EntryText(kCatalogue, kDestination, "en"));
    EXPECT_EQ(card.FindDescendant("PostCardLocation")->Text(), Location(kDestination));
    EXPECT_EQ(card.FindDescendant("PostCardImage")->image->picture,
              test::ShippedEntry(kCatalogue, kDestination)["_sprite"].get<std::string>());
    const std::vector<Color>& colors = game.First<TravelController>().colors;
    // Any colour of the list is accepted, so the test does not depend on which one a card gets.
    EXPECT_NE(std::find(colors.begin(), colors.end(), card.image->color), colors.end());

    // A restart rebuilds one postcard per visited destination, in row order.
    game.Reload();
    game.Wait(3);
    // Three cards become two, because the rebuild goes by visited marks and both trips to the
    // first destination share one.
    ASSERT_EQ(Postcards(game).ChildCount(), 2u);
    const std::vector<std::string> names = test::EntryNames(kCatalogue);
    // The expected first card follows the order of the catalogue and not the order of the trips,
    // so rearranging the entries does not break the test.
    const bool eiffelFirst = std::find(names.begin(), names.end(), kDestination) <
                             std::find(names.begin(), names.end(), second);
    EXPECT_EQ(Postcards(game).Child(std::size_t{0})->FindDescendant("PostCardName")->Text(),
              test::EntryText(kCatalogue, eiffelFirst ? kDestination : second, "en"));
}

// The traveler mark: exactly the 20th postcard, whether it comes from a trip or from the rebuild.
TEST(PostcardTest, TwentiethPostcardUnlocksTravelerAtStartOrOnATrip) {
    const std::vector<std::string> names = test::EntryNames(kCatalogue);
    // The largest case marks 20 destinations and still needs an unvisited one for the trip, hence
    // at least 21.
    ASSERT_GE(names.size(), 21u);
    struct Case {
        std::size_t visited;
        std::vector<std::string> atStart;
        std::vector<std::string> afterTrip;
    };
    // The lists are cumulative, as the recorder is not emptied between the checks. 18 visited plus
    // a trip makes 19 and unlocks nothing; 19 plus a trip reaches 20 and unlocks; 20 unlocks at
    // start, and the 21st card must not unlock again.
    const Case cases[] = {{18, {}, {}}, {19, {}, {"traveler"}}, {20, {"traveler"}, {"traveler"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visited);
        // Declared before the game so that it is destroyed after it, since the game keeps a
        // pointer to it.
        UnlockRecorder recorder;
        CustomGame game([](test::ContentFiles&) {});
        // Visits every destination but the last; the trip goes to the last.
        for (std::size_t i = 0; i < c.visited; ++i) game.Store().SetString(VisitedKey(names[i]), "YES");
        const std::string last = names.back();
        game.Store().SetInt("learn_" + WantedLanguage(last), 10);
        game.Store().SetFloat("money", static_cast<float>(Price(last)));
        game.Store().SetInt("level", 255);  // past any level lock over the row
        game.Start();
        // The recorder is put in place after Start but before the wait, so that an unlock caused
        // by the rebuilt postcards is recorded.
        game.Host().Platform().gameServices = &recorder;
        game.Wait(3);
        EXPECT_EQ(Postcards(game).ChildCount(), c.visited);
        EXPECT_EQ(recorder.unlocks, c.atStart);
        OpenFunPanel(game);
        game.Click("%Vacation:" + last + "/VacationButton");
        EXPECT_EQ(recorder.unlocks, c.afterTrip);
    }
}

TEST(PostcardTest, VisitedMarkOtherThanYesGivesNoPostcard) {
    // The mark must match "YES" exactly: other case or a trailing space counts as not visited.
    for (const char* mark : {"NO", "yes", "YES ", ""}) {
        SCOPED_TRACE(mark);
        RunnerGame game;
        game.Store().SetString(VisitedKey(kDestination), mark);
        game.Load();
        EXPECT_EQ(Postcards(game).ChildCount(), 0u);
    }
    RunnerGame game;
    game.Store().SetInt(VisitedKey(kDestination), 1);  // a wrong-typed mark reads as not visited
    game.Load();
    EXPECT_EQ(Postcards(game).ChildCount(), 0u);
}

TEST(TripTest, CompletionSoundFollowsFiveSecondsAfterEachTrip) {
    RunnerGame game;
    // Money for two trips. Counting from the first, the second is taken at 2 s, so the completion
    // sounds are due at 5 s and 7 s.
    LoadForTrip(game, static_cast<float>(2 * Price()), 10);
    game.Click(kButton);
    EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects good"}));
    game.Wait(2);
    // Closing the trip view must not cancel the sound still to come from the first trip.
    game.Click("@vacationAnimation/VacationClose");
    game.Click(kButton);  // a second trip within the five seconds schedules a second sound
    game.Sounds();
    // Reaches 4.9 s, just before the first sound; the next wait passes it at 5.1 s. The same pair
    // of steps then brackets the second sound, silent until 6.9 s and heard by 7.1 s.
    game.Wait(2.9);
    EXPECT_EQ(game.Sounds(), Sounds{});
    game.Wait(0.2);
    EXPECT_EQ(game.Sounds(), Sounds{"effects completed"});
    game.Wait(1.8);
    EXPECT_EQ(game.Sounds(), Sounds{});
    game.Wait(0.2);
    EXPECT_EQ(game.Sounds(), Sounds{"effects completed"});
}

TEST(TripViewTest, ClosesByItsButtonOrAtTheEndOfItsAnimation) {
    RunnerGame game;
    LoadForTrip(game, static_cast<float>(3 * Price()), 10);
    SceneObject& view = *game.First<TravelController>().vacationAnimation;
    // The length is taken from the animator, so the waits below follow the animation if it is made
    // longer or shorter.
    const double length = view.animator->finishSeconds;
    ASSERT_GT(length, 0);

    game.Click(kButton);
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(view.animator->state, "Trip");
    // Stops 0.1 s before the end, where the view must still show; the following 0.15 s goes 0.05 s
    // past it.
    game.Wait(length - 0.1);
    EXPECT_TRUE(view.ActiveSelf());
    game.Wait(0.15);
    EXPECT_FALSE(view.ActiveSelf());

    // Shown again, it waits its whole length again.
    game.Wait(length / 2);
    // The pause of half a length before this click would reveal a countdown that kept running
    // while the view was hidden: the view would then close before its full length.
    game.Click(kButton);
    game.Wait(length - 0.1);
    EXPECT_TRUE(view.ActiveSelf());
    game.Wait(0.15);
    EXPECT_FALSE(view.ActiveSelf());

    // The third trip is closed by the button with no wait in between, so the animation's end
    // cannot be what hides the view.
    game.Click(kButton);
    game.Click("@vacationAnimation/VacationClose");
    EXPECT_FALSE(view.ActiveSelf());
}

// A destination's mistakes stop the load naming the file and the entry.
TEST(VacationContentTest, MistakesNameTheFileAndTheEntry) {
    struct Case {
        const char* name;
        const char* field;
        test::ContentJson value;
    };
    const Case cases[] = {
        {"a language that is not a language", "_wantedLanguage", "Cooking"},
        {"no such language", "_wantedLanguage", "Klingon"},
        {"a negative price", "_price", -1},
        {"a place that is not a text", "_location", {{"en", "Paris, France"}}},
        {"no place", "_location", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit replaces one field of an otherwise shipped entry, so the expected error can
        // come from that field alone. The captured case outlives the game.
        CustomGame game([&c](test::ContentFiles& files) {
            test::SetEntryField(files, kCatalogue, kDestination, c.field, c.value);
        });
        const std::optional<ContentError> error = game.TryStart();
        // Without an error there is nothing to read below, so the test ends here instead of going
        // on to the next case.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->file, kCatalogue) << error->Message();
        // Searches for the name within the entry text, which leaves room for other words around
        // it.
        EXPECT_NE(error->entry.find(kDestination), std::string::npos) << error->Message();
    }
    // This list is part of the layout's GameManager component and not of the catalogue, so it
    // needs a different edit. The first colour is well formed and the second is not, which shows
    // that the check goes beyond the first item.
    CustomGame game([](test::ContentFiles& files) {
        test::EditLayout(files, test::ComponentOfType("GameManager"),
                         [](test::ContentJson& manager) { manager["colors"] = {"#FFE3B3", "pink"}; });
    });
    const std::optional<ContentError> error = game.TryStart();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->field, "colors") << error->Message();
}

}  // namespace
}  // namespace lifelong
