// People: the relation a player needs to fall in love or ask for money, what each action costs
// and moves (clamped to 0..100, happiness to its bar), falling in love, marriage, break-up and the
// partner after a restart, the relation loss of people close at start-up, the pause of the money
// request, saved relations that are missing, wrong or out of range, and content that would
// confuse the partner keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/Popup.h"
#include "../support/UnlockRecorder.h"
#include "core/GameManager.h"
#include "family/Person.h"
#include "platform/SceneObject.h"
#include "core/Bar.h"
#include "core/GameManager.h"
#include "family/PeopleController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

// Drives the people of a running game through the store, the clicks of a player and the clock,
// then compares the popup, sounds, views and saved keys. Names are taken from this catalogue by
// position, and a name leads both to its row in the scene and to its key in the store. Keys have
// to be written before the game loads, because relations are read while the people load. Outcomes
// that are drawn at random are checked against the lowest and highest value they may have.
constexpr const char* kPeople = "family/catalogue/people.json";

// Tests ask for positions 0 to 6, so the catalogue needs at least seven people; at() throws for a
// position past the end.
std::string PersonAt(std::size_t index) { return test::EntryNames(kPeople).at(index); }
std::string Row(const std::string& name) { return "%Person:" + name; }
// Two people of one name would share this key, which is why the content test at the end expects
// such a catalogue to be refused.
std::string RelationKey(const std::string& name) { return name + "_relation"; }

// The price a layout button's binding passes: what the button charges.
int BoundPrice(test::TestGame& game, const std::string& button) {
    // Reads the first argument of the first click binding, so the action that charges has to stay
    // first in the button's click list, with its price as the first argument.
    return static_cast<int>(ArgInt(game.At(button).button->click.front().args, 0));
}

using test::Popup;
using test::Shown;

// A saved game with these relations (and any other int keys), loaded, with the family tab open
// and the sounds so far forgotten.
void LoadFamily(RunnerGame& game, const std::vector<std::pair<std::string, int>>& ints,
                const std::vector<std::pair<std::string, std::string>>& strings = {}) {
    // The keys go in before Load because a person takes the saved relation while loading; written
    // later, they would leave the relation already in the scene as it is.
    for (const auto& [key, value] : ints) game.Store().SetInt(key, value);
    for (const auto& [key, value] : strings) game.Store().SetString(key, value);
    game.Load();
    game.Manager().OpenPanel(&game.At("FamilyPanel"));
    // Reading the sounds also empties the record, so the result is dropped on purpose. The tests
    // do the same just before a click whose sounds they compare.
    game.Sounds();
}

// Selects the person as a player does: back to the list if a person is shown, then the entry.
Person& Select(test::TestGame& game, const std::string& name) {
    // The way back is clicked only when a person is shown, so Select works both for the first
    // person of a test and for a change from one to another.
    if (game.At("@personInfo").ActiveSelf()) game.Click("PersonBackButton");
    game.Click(Row(name));
    return *game.At(Row(name)).GetComponent<Person>();
}

// Takes the value from the live component rather than from the label or the store, so the other
// two can be checked against it.
int Relation(test::TestGame& game, const std::string& name) {
    return game.At(Row(name)).GetComponent<Person>()->Relation();
}

// What every view of the relation and the store say agree: the entry, the selected view, the key.
void ExpectRelationShown(test::TestGame& game, const std::string& name, int relation, bool selected = true) {
    // The percent sign stands before the number: a relation of 53 reads %53.
    const std::string text = "%" + std::to_string(relation);
    EXPECT_EQ(Relation(game, name), relation);
    EXPECT_EQ(game.At(Row(name) + "/RelationText").Text(), text);
    EXPECT_EQ(game.At(Row(name) + "/RelationSlider").slider->value, relation);
    EXPECT_EQ(game.StoredInt(RelationKey(name)), relation);
    // Pass false when another person is selected, or when the change came from the loss over time,
    // which leaves the selected view as it was.
    if (!selected) return;
    EXPECT_EQ(game.At("@selectedPeopleRelationText").Text(), text);
    EXPECT_EQ(game.At("@selectedPeopleSlider").slider->value, relation);
}

// ---- The relation asked for ----

TEST(PeopleThresholdTest, LoveAtNinetyAndMoneyAtSixty) {
    struct Case {
        const char* button;
        int relation;
        bool succeeds;
        // Read only when the action is refused; the rows that succeed carry it without using it.
        const char* refusal;
    };
    // The pairs 90 and 89, and 60 and 59, sit on either side of the two thresholds, so a
    // comparison that shifts by one fails here.
    const Case cases[] = {
        {"LoveButton", 90, true, "CannotLove_LN"},
        {"LoveButton", 100, true, "CannotLove_LN"},
        {"LoveButton", 89, false, "CannotLove_LN"},
        {"LoveButton", 0, false, "CannotLove_LN"},
        {"AskForMoneyButton", 60, true, "NotEnoughAskForMoney_LN"},
        {"AskForMoneyButton", 59, false, "NotEnoughAskForMoney_LN"},
    };
    const std::string name = PersonAt(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.relation));
        RunnerGame game;
        LoadFamily(game, {{RelationKey(name), c.relation}});
        // A known sum makes both outcomes measurable: a refusal leaves exactly 1000, a gift ends
        // between 1050 and 1199.
        game.Manager().SetMoney(1000.f);
        Select(game, name);
        // Selecting the person clicks the row, so its sound is cleared to leave just those of the
        // action.
        game.Sounds();
        game.Click(c.button);
        const Shown shown = Popup(game);
        EXPECT_EQ(Relation(game, name), c.relation);  // neither action moves it
        if (!c.succeeds) {
            EXPECT_EQ(shown.message, test::MessageText(c.refusal));
            EXPECT_EQ(shown.header, test::MessageText("Warning_LN"));
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
            // Nothing wrote this key before the click, so its absence shows that the refusal saved
            // no partner.
            EXPECT_FALSE(game.Store().HasKey("love"));
            EXPECT_EQ(game.Manager().money, 1000.f);
            continue;
        }
        EXPECT_EQ(shown.colour, game.Manager().green);
        EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects good"}));
        if (std::string(c.button) == "LoveButton") {
            EXPECT_EQ(game.StoredString("love"), name);
        } else {
            EXPECT_GE(game.Manager().money, 1000.f + 50);
            EXPECT_LE(game.Manager().money, 1000.f + 199);
        }
    }
}

// ---- What each action moves ----

TEST(PeopleActionsTest, RelationAndHappinessMoveWithinTheirRanges) {
    struct Case {
        const char* button;
        int relation;
        int happiness;
        // The action's result must lie between these bounds, ends included. A fixed change has
        // equal bounds; a random one spans its possible results.
        int lowestRelation, highestRelation;
        int lowestHappiness, highestHappiness;
    };
    // A kiss adds 3 to the relation and 5 to happiness. A fight takes 1 to 9, so 50 ends in 41..49
    // and 5 in 0..4. Flowers add 5 to 19. Coffee adds 1 to 4 and brings 1 to 9 happiness, so
    // happiness 95 ends in 96..100.
    const Case cases[] = {
        {"KissButton", 50, 50, 53, 53, 55, 55},
        {"KissButton", 99, 98, 100, 100, 100, 100},       // both stop at the top
        {"FightButton", 50, 50, 41, 49, 50, 50},
        {"FightButton", 5, 50, 0, 4, 50, 50},              // never below 0
        {"FightButton", 0, 50, 0, 0, 50, 50},
        {"FlowersButton", 50, 50, 55, 69, 50, 50},
        {"FlowersButton", 95, 50, 100, 100, 50, 50},        // 95 + 5..19 stops at 100
        {"CoffeeButton", 50, 50, 51, 54, 51, 59},
        {"CoffeeButton", 100, 95, 100, 100, 96, 100},
    };
    const std::string name = PersonAt(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at relation " + std::to_string(c.relation));
        RunnerGame game;
        // No money is set, so the actions with a price rely on what a newly loaded game holds.
        LoadFamily(game, {{RelationKey(name), c.relation}, {"happiness", c.happiness}});
        Select(game, name);
        game.Click(c.button);
        const int relation = Relation(game, name);
        EXPECT_GE(relation, c.lowestRelation);
        EXPECT_LE(relation, c.highestRelation);
        // The drawn result is known only now; having passed its bounds, it becomes the value that
        // the row, the selected view and the store must share.
        ExpectRelationShown(game, name, relation);
        const int happiness = game.NeedBar("happiness")._value;
        EXPECT_GE(happiness, c.lowestHappiness);
        EXPECT_LE(happiness, c.highestHappiness);
        EXPECT_EQ(game.StoredInt("happiness"), happiness);
        EXPECT_EQ(game.Manager().xp, 0);  // no action of people grants experience
    }
}

TEST(PeopleActionsTest, EachActionsMessageHeaderAndColour) {
    struct Case {
        const char* button;
        const char* message;
        // A callable, so the header text is looked up when the case is checked and not while the
        // table is built.
        std::function<std::string()> header;
        bool good;
    };
    // The fight is the one bad outcome here: red popup and bad sound, where the others are green
    // with the good sound.
    const Case cases[] = {
        {"KissButton", "Kissed_LN", [] { return test::MessageText("Great_LN"); }, true},
        {"FightButton", "Fight_LN", [] { return test::MessageText("BadFriends_LN"); }, false},
        {"ChocolatesButton", "GaveGift_LN", [] { return test::MessageText("Gift_LN"); }, true},
        {"CinemaButton", "SpentTimeCompleted_LN", [] { return test::MessageText("Completed_LN"); }, true},
    };
    const std::string name = PersonAt(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        RunnerGame game;
        LoadFamily(game, {{RelationKey(name), 40}});
        Select(game, name);
        game.Sounds();
        game.Click(c.button);
        const Shown shown = Popup(game);
        EXPECT_EQ(shown.message, test::MessageText(c.message));
        EXPECT_EQ(shown.header, c.header());
        EXPECT_EQ(shown.colour, c.good ? game.Manager().green : game.Manager().red);
        EXPECT_EQ(game.Sounds(), (Sounds{"effects click", c.good ? "effects good" : "effects bad"}));
    }
}

// A price the money or gems held meet exactly is paid and leaves nothing; one more is refused
// and changes nothing.
TEST(PeopleActionsTest, PaymentsExactlyEqualToWhatIsHeldSucceed) {
    struct Case {
        const char* button;
        bool gems;
        // 0 gives the player exactly the price, 1 gives one less, the largest whole amount that
        // must still be refused.
        int shortBy;
    };
    const Case cases[] = {
        {"DinnerButton", false, 0}, {"DinnerButton", false, 1}, {"WatchButton", false, 0},
        {"WatchButton", false, 1},  {"MarryCashButton", false, 0}, {"MarryCashButton", false, 1},
        {"MarryGemButton", true, 0}, {"MarryGemButton", true, 1},
    };
    const std::string name = PersonAt(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.shortBy ? " one short" : " exactly"));
        RunnerGame game;
        const bool wedding = std::string(c.button).starts_with("Marry");
        // Naming the person in "love" makes them the partner at start-up. The wedding can then be
        // tried at relation 30, far below the 90 that falling in love asks for.
        LoadFamily(game, {{RelationKey(name), 30}}, {{"love", wedding ? name : ""}});
        // Read from the loaded layout, so a changed price moves the money given and the expected
        // remainder together.
        const int price = BoundPrice(game, c.button);
        if (c.gems) game.Manager().SetGem(price - c.shortBy);
        else game.Manager().SetMoney(static_cast<float>(price - c.shortBy));
        Select(game, name);
        // A wedding takes two clicks: MarryButton first, then the button of the currency to pay
        // with.
        if (wedding) game.Click("MarryButton");
        game.Click(c.button);
        const Shown shown = Popup(game);
        const bool paid = c.shortBy == 0;
        // A refused payment must leave what was given, price - 1, and not 0 or a negative rest.
        if (c.gems) EXPECT_EQ(game.Manager().gem, paid ? 0 : price - 1);
        else EXPECT_EQ(game.Manager().money, paid ? 0.f : static_cast<float>(price - 1));
        if (paid) {
            EXPECT_EQ(shown.colour, game.Manager().green);
            continue;
        }
        EXPECT_EQ(shown.message, test::MessageText(c.gems ? "HaveNotEnoughGem_LN" : "HaveNotEnoughMoney_LN"));
        // The refusal has to leave the live relation and the saved one at 30; checking both
        // catches a change that was made but not saved, or the reverse.
        EXPECT_EQ(Relation(game, name), 30);
        EXPECT_EQ(game.StoredInt(RelationKey(name)), 30);
        EXPECT_FALSE(game.Store().HasKey("married"));
    }
}

TEST(PeopleActionsTest, PricedButtonsShowThePriceTheyCharge) {
    RunnerGame game;
    LoadFamily(game, {});
    for (const char* button : {"CoffeeButton", "ConcertButton", "FlowersButton", "WatchButton", "AnniversaryButton",
                               "MarryCashButton"}) {
        SCOPED_TRACE(button);
        // The label's name comes from the button's: the six letters of "Button" are replaced, so
        // CoffeeButton leads to CoffeePrice. A new button in the list needs a label that follows
        // this pattern.
        const std::string label = std::string(button).replace(std::string(button).find("Button"), 6, "Price");
        EXPECT_EQ(game.At(label).Text(), game.Manager().MoneyFormat(static_cast<float>(BoundPrice(game, button))));
    }
    // Checked apart from the loop because a gem price is a whole number with its own format.
    EXPECT_EQ(game.At("MarryGemPrice").Text(), game.Manager().GemFormat(BoundPrice(game, "MarryGemButton")));
}

// ---- Asking for money ----

TEST(AskForMoneyTest, PaysAndRestsTheButtonForTenSeconds) {
    const std::string name = PersonAt(0);
    RunnerGame game;
    // 60 is the lowest relation at which the request is granted.
    LoadFamily(game, {{RelationKey(name), 60}});
    const float before = game.Manager().money;
    Select(game, name);
    game.Click("AskForMoneyButton");
    // The gift is drawn at random, so it is worked out from the money before and after, then used
    // to build the text the popup must show.
    const float amount = game.Manager().money - before;
    EXPECT_GE(amount, 50.f);
    EXPECT_LE(amount, 199.f);
    EXPECT_EQ(game.StoredFloat("money"), game.Manager().money);
    const Shown shown = Popup(game);
    EXPECT_EQ(shown.message, test::MessageText("GaveMoney_LN") + "\n<b>" + game.Manager().MoneyFormat(amount) + "</b>");
    EXPECT_EQ(shown.header, test::MessageText("Completed_LN"));
    SceneObject& button = game.At("AskForMoneyButton");
    EXPECT_FALSE(button.button->interactable);
    // The two waits bracket the end of the pause: at 9.9 s the button must still rest, and at
    // 10.05 s it must be usable again.
    game.Wait(9.9);
    EXPECT_FALSE(button.button->interactable);
    game.Wait(0.15);
    EXPECT_TRUE(button.button->interactable);
    EXPECT_EQ(Relation(game, name), 60);
}

// ---- Love, marriage and break-up ----

// In love with one person: the partner view, the status, the key and the partner buttons.
void ExpectInLoveWith(test::TestGame& game, const std::string& name, bool married) {
    // The expected picture comes from the shipped catalogue, so this helper suits people whose
    // entry the test has not edited.
    const std::string sprite = test::ShippedEntry(kPeople, name)["_personSprite"];
    EXPECT_EQ(game.At("@spouseImage").image->picture, sprite);
    EXPECT_EQ(game.At("@spouseNameText").Text(), name);
    EXPECT_EQ(game.At("@maritalStatusText").Text(),
              test::MessageText(married ? "Married_LN" : "InLove_LN") + " (" + name + ")");
    EXPECT_TRUE(game.First<PeopleController>().isLove);
    EXPECT_EQ(game.StoredString("love"), name);
    // The order of this list carries meaning: button 0 is usable until the wedding and button 1
    // from the wedding on. Swapping them in the layout breaks both expectations.
    const std::vector<SceneObject*>& buttons = game.First<PeopleController>().loveButtons;
    EXPECT_EQ(buttons[0]->button->interactable, !married);
    EXPECT_EQ(buttons[1]->button->interactable, married);
}

// The buttons follow the person being viewed, not whether the player has a partner: with a partner
// elsewhere in the list, viewing someone else still hides them.
void ExpectPartnerButtonsShown(test::TestGame& game, bool shown) {
    for (SceneObject* button : game.First<PeopleController>().loveButtons) EXPECT_EQ(button->ActiveSelf(), shown) << button->Name();
}

TEST(LoveTest, FallingInLoveShowsThePartnerAndOnlyOnePartnerAtATime) {
    const std::string first = PersonAt(0);
    const std::string second = PersonAt(1);
    RunnerGame game;
    // Both stand above the threshold of 90, so the refusal of the second can come only from the
    // partner the player already has.
    LoadFamily(game, {{RelationKey(first), 95}, {RelationKey(second), 95}});
    Select(game, first);
    ExpectPartnerButtonsShown(game, false);
    game.Click("LoveButton");
    EXPECT_EQ(Popup(game).message, test::MessageText("FallInLove_LN"));
    EXPECT_EQ(Popup(game).header, test::MessageText("Great_LN"));
    ExpectInLoveWith(game, first, false);
    ExpectPartnerButtonsShown(game, true);

    Select(game, second);
    ExpectPartnerButtonsShown(game, false);
    game.Click("LoveButton");
    EXPECT_EQ(Popup(game).message, test::MessageText("YouHaveLove_LN"));
    // The refused attempt must not replace the partner who was saved first.
    EXPECT_EQ(game.StoredString("love"), first);
}

TEST(LoveTest, MarriageRecordsTheSpouseAndEarnsItsAchievement) {
    struct Case {
        const char* button;
        bool gems;
    };
    for (const Case& c : {Case{"MarryCashButton", false}, Case{"MarryGemButton", true}}) {
        SCOPED_TRACE(c.button);
        const std::string name = PersonAt(4);
        test::UnlockRecorder recorder;  // outlives the game that reports to it
        RunnerGame game;
        LoadFamily(game, {{RelationKey(name), 90}});
        // Attached before the player falls in love, so an achievement granted too early, before
        // the wedding, would show up in the recorded list too.
        game.Host().Platform().gameServices = &recorder;
        const int price = BoundPrice(game, c.button);
        // Ten more than the price is held in both currencies, so 10 left in the one paid with
        // shows that the price was charged exactly once.
        game.Manager().SetMoney(static_cast<float>(price) + 10);
        game.Manager().SetGem(price + 10);
        Select(game, name);
        // The order is needed: love makes the person the partner, MarryButton starts the wedding,
        // and the last click pays for it.
        game.Click("LoveButton");
        game.Click("MarryButton");
        game.Click(c.button);
        const Shown shown = Popup(game);
        EXPECT_EQ(shown.message, test::MessageText("Married_LN") + " (" + name + ")");
        EXPECT_EQ(shown.header, test::MessageText("Congratulations_LN"));
        EXPECT_EQ(game.StoredString("married"), name);
        ExpectInLoveWith(game, name, true);
        EXPECT_EQ(c.gems ? game.Manager().gem : static_cast<int>(game.Manager().money), 10);
        EXPECT_EQ(recorder.TakeUnlocks(), (std::vector<std::string>{std::string(PeopleController::kHappyFamily)}));
        EXPECT_FALSE(game.At("MarriageChoice").ActiveSelf());

        // After a restart, exactly as before.
        game.Reload();
        // The people load 2 s into the game, so their views can be checked only after this wait.
        game.Wait(3);
        ExpectInLoveWith(game, name, true);
    }
}

TEST(LoveTest, BreakingUpLeavesEveryoneSingleAndLoveWorksAgain) {
    const std::string partner = PersonAt(0);
    const std::string next = PersonAt(5);
    RunnerGame game;
    // Happiness starts below the 20 that a break-up takes, to reach the lower end of its bar.
    LoadFamily(game, {{RelationKey(partner), 80}, {RelationKey(next), 90}, {"happiness", 15}},
               {{"love", partner}, {"married", partner}});
    ExpectInLoveWith(game, partner, true);
    Select(game, partner);
    ExpectPartnerButtonsShown(game, true);
    game.Sounds();
    game.Click("BreakUpButton");
    const Shown shown = Popup(game);
    EXPECT_EQ(shown.message, test::MessageText("BrokeUp_LN"));
    EXPECT_EQ(shown.header, test::MessageText("BadNew_LN"));
    EXPECT_EQ(shown.colour, game.Manager().red);
    // Being alone is saved as this word and not by deleting the key, so a person of that name
    // could not be told apart from nobody. The content test expects such a name to stop the load.
    EXPECT_EQ(game.StoredString("love"), "Single");
    EXPECT_EQ(game.StoredString("married"), "Single");
    ExpectRelationShown(game, partner, 5);
    EXPECT_EQ(game.NeedBar("happiness")._value, 0);  // 15 - 20 stops at 0
    EXPECT_EQ(game.At("@spouseImage").image->picture, game.First<PeopleController>().nullPersonSprite);
    EXPECT_EQ(game.At("@spouseNameText").Text(), "-");
    EXPECT_EQ(game.At("@maritalStatusText").Text(), "-");
    EXPECT_FALSE(game.First<PeopleController>().isLove);
    ExpectPartnerButtonsShown(game, false);
    // Both buttons return to their state before a wedding, so that the next partner can be
    // married.
    EXPECT_TRUE(game.First<PeopleController>().loveButtons[0]->button->interactable);
    EXPECT_FALSE(game.First<PeopleController>().loveButtons[1]->button->interactable);

    Select(game, next);
    game.Click("LoveButton");
    ExpectInLoveWith(game, next, false);
    // The restart shows that the old marriage leaves no trace: the new partner must come back as
    // loved, not as married.
    game.Reload();
    game.Wait(3);
    ExpectInLoveWith(game, next, false);
}

// What "love" and "married" may hold at start-up, and whom they make the partner.
TEST(LoveTest, OnlyAPersonNamedByLoveIsThePartnerAtStartUp) {
    struct Case {
        const char* what;
        // An empty optional leaves the key out of the store, which is a different case from a key
        // that holds "Single".
        std::optional<std::string> love;
        std::optional<std::string> married;
        bool partner;
        bool isMarried;
    };
    const std::string name = PersonAt(6);
    // A marriage counts only when "married" names the same person as "love". With "love" set to
    // person 6 and "married" to person 0, person 6 is the partner and is not married.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, false, false},
        {"after a break-up", "Single", "Single", false, false},
        {"a name nobody has", "Nobody Here", std::nullopt, false, false},
        {"in love", name, std::nullopt, true, false},
        {"in love, married before to another", name, PersonAt(0), true, false},
        {"married", name, name, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        std::vector<std::pair<std::string, std::string>> strings;
        if (c.love) strings.emplace_back("love", *c.love);
        if (c.married) strings.emplace_back("married", *c.married);
        LoadFamily(game, {{RelationKey(name), 40}}, strings);
        EXPECT_EQ(game.First<PeopleController>().isLove, c.partner);
        if (c.partner) {
            ExpectInLoveWith(game, name, c.isMarried);
        } else {
            EXPECT_EQ(game.At("@spouseNameText").Text(), "-");  // the layout's own
            EXPECT_EQ(game.At("@maritalStatusText").Text(), "-");
        }
        Select(game, name);
        ExpectPartnerButtonsShown(game, c.partner);
    }
}

TEST(LoveTest, AChildCannotBeFallenInLoveWith) {
    const std::string name = PersonAt(0);
    // The catalogue is changed before the game starts, since the field has to be in place when the
    // person loads.
    CustomGame game([&](test::ContentFiles& files) { test::SetEntryField(files, kPeople, name, "isChild", true); });
    game.Start();
    game.Wait(3);
    game.Manager().OpenPanel(&game.At("FamilyPanel"));
    Select(game, name);
    EXPECT_FALSE(game.At("@loveButton").button->interactable);
    // Shows that the button is set anew at each selection and does not stay disabled after a child
    // was viewed. Person 1 must remain an adult in the catalogue for this to hold.
    Select(game, PersonAt(1));
    EXPECT_TRUE(game.At("@loveButton").button->interactable);
}

// An entry laid out without the click that selects it (as the entries made at run time are)
// gets it when it loads, once, after the clicks it has.
TEST(LoveTest, AnEntryWithoutItsSelectingClickGetsItWhenItLoads) {
    CustomGame game([](test::ContentFiles& files) {
        // PersonRow is the layout the rows are made from, so this one edit takes the selecting
        // click away from the entries of the list.
        test::EditLayout(files, test::NamedObject("PersonRow"), [](test::ContentJson& row) {
            test::ContentJson& click = row["button"]["click"];
            for (auto it = click.begin(); it != click.end(); ++it) {
                if ((*it)["call"] == "ShowPerson") {
                    click.erase(it);
                    // Erasing makes the iterator invalid, so the loop has to end here rather than
                    // go on to the increment.
                    break;
                }
            }
        });
    });
    game.Start();
    game.Wait(3);
    game.Manager().OpenPanel(&game.At("FamilyPanel"));
    const std::string name = PersonAt(3);
    const std::vector<Binding>& click = game.At(Row(name)).button->click;
    ASSERT_FALSE(click.empty());
    // The added click must come last, so that the actions already on the row run before the person
    // is shown.
    EXPECT_EQ(click.back().action, "ShowPerson");
    EXPECT_EQ(std::count_if(click.begin(), click.end(), [](const Binding& b) { return b.action == "ShowPerson"; }), 1);
    Select(game, name);
    EXPECT_EQ(game.First<PeopleController>().selectedPerson, game.At(Row(name)).GetComponent<Person>());
    EXPECT_EQ(game.At("@selectedPeopleText").Text(), name);
    game.Reload();
    game.Wait(3);
    // Fetched again after the restart instead of reusing the earlier reference. The count must
    // still be 1, so loading twice does not add the click twice.
    const std::vector<Binding>& reloaded = game.At(Row(name)).button->click;
    EXPECT_EQ(std::count_if(reloaded.begin(), reloaded.end(), [](const Binding& b) { return b.action == "ShowPerson"; }), 1);
}

// ---- The relation over time ----

TEST(RelationLossTest, APersonCloseAtStartLosesTenEveryThirtySecondsDownToNothing) {
    const std::string close = PersonAt(0);
    const std::string distant = PersonAt(1);
    RunnerGame game;
    // The two values lie on either side of the closeness that starts the loss: 85 is subject to
    // it, 79 is not.
    LoadFamily(game, {{RelationKey(close), 85}, {RelationKey(distant), 79}});
    Select(game, distant);
    game.Click("KissButton");
    game.Click("KissButton");  // raised to 85 after the start: it keeps it
    // The loss runs 30 s after the people were loaded, 2 s into the game; the clock is at 3 s.
    game.Wait(28.9);
    int before = 85;
    // Ten steps of 10 from 85: the ninth takes 5 to 0 instead of -5, and the tenth stays at 0.
    for (int value : {75, 65, 55, 45, 35, 25, 15, 5, 0, 0}) {
        SCOPED_TRACE("the loss to " + std::to_string(value));
        EXPECT_EQ(Relation(game, close), before);
        // Crosses the loss, from 31.9 s to 32.1 s in the first round. The 29.8 s that follow
        // complete the 30 s period and stop just short of the next loss.
        game.Wait(0.2);
        ExpectRelationShown(game, close, value, false);
        game.Wait(29.8);
        before = value;
    }
    // Two kisses of 3 took 79 to 85, as high as the other person began, yet ten periods later
    // nothing is lost: closeness is judged at the start and not again when the relation rises.
    EXPECT_EQ(Relation(game, distant), 85);
}

TEST(RelationLossTest, TheLossDoesNotRefreshTheSelectedView) {
    const std::string name = PersonAt(0);
    RunnerGame game;
    LoadFamily(game, {{RelationKey(name), 100}});
    Select(game, name);
    // The clock goes from 3 s to 33 s, past the single loss at 32 s.
    game.Wait(30);
    EXPECT_EQ(Relation(game, name), 90);
    EXPECT_EQ(game.At(Row(name) + "/RelationText").Text(), "%90");
    EXPECT_EQ(game.At("@selectedPeopleRelationText").Text(), "%100");
    game.Click("KissButton");  // the next action shows the relation it made
    // The kiss adds its 3 to the real relation of 90 and not to the 100 still on view, which would
    // have ended at 100.
    EXPECT_EQ(game.At("@selectedPeopleRelationText").Text(), "%93");
}

// ---- Saved relations ----

TEST(SavedRelationTest, WhateverTheStoreHoldsTheRelationIsWithinItsRange) {
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&, const std::string&)> put;
        std::optional<int> relation;  // none: a stranger's, drawn in [0, 20) and not stored
    };
    // The two integer extremes must be brought into range like any other value. A key holding a
    // text or a real number is treated as if the person had never been met, so 55.5 is not rounded
    // into a relation.
    const Case cases[] = {
        {"never met", [](KeyValueStore&, const std::string&) {}, std::nullopt},
        {"a whole number", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 42); }, 42},
        {"above the top", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 150); }, 100},
        {"far above", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, INT32_MAX); }, 100},
        {"below nothing", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, -20); }, 0},
        {"far below", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, INT32_MIN); }, 0},
        {"a text", [](KeyValueStore& s, const std::string& k) { s.SetString(k, "friends"); }, std::nullopt},
        {"a real number", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, 55.5f); }, std::nullopt},
    };
    const std::string name = PersonAt(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        c.put(game.Store(), RelationKey(name));
        // Noted before loading, because a key of the wrong type is present too and must still be
        // there afterwards, neither removed nor added.
        const bool stored = game.Store().HasKey(RelationKey(name));
        LoadFamily(game, {});
        const int relation = Relation(game, name);
        EXPECT_EQ(game.At(Row(name) + "/RelationText").Text(), "%" + std::to_string(relation));
        if (c.relation) {
            EXPECT_EQ(relation, *c.relation);
        } else {
            EXPECT_GE(relation, 0);
            EXPECT_LT(relation, 20);
        }
        EXPECT_EQ(game.Store().HasKey(RelationKey(name)), stored);  // loading writes nothing
    }
}

TEST(SavedRelationTest, AStrangerIsDrawnAnewAtEachStart) {
    RunnerGame game;
    LoadFamily(game, {});
    std::vector<int> first;
    for (const std::string& name : test::EntryNames(kPeople)) first.push_back(Relation(game, name));
    game.Reload();
    game.Wait(3);
    std::vector<int> second;
    for (const std::string& name : test::EntryNames(kPeople)) {
        second.push_back(Relation(game, name));
        EXPECT_FALSE(game.Store().HasKey(RelationKey(name)));
        EXPECT_LT(second.back(), 20);
    }
    // One person may well draw the same number twice, so the lists of everyone are compared as a
    // whole.
    EXPECT_NE(first, second);
}

// ---- Content ----

TEST(PeopleContentTest, NamesThatWouldConfuseTheSavedGameStopTheLoad) {
    struct Case {
        const char* what;
        std::function<void(test::ContentFiles&)> edit;
        // A part of the field name the error must report, so the load has to stop for the intended
        // reason and not for some other mistake.
        const char* field;
    };
    // "Single" is what a break-up saves in place of a name. Two people of one name would write to
    // the same relation key and could not be told apart as partner.
    const Case cases[] = {
        {"a person named as nobody", [](test::ContentFiles& f) { test::SetEntryField(f, kPeople, PersonAt(0), "_personName", "Single"); },
         "_personName"},
        {"two people of one name",
         [](test::ContentFiles& f) { test::SetEntryField(f, kPeople, PersonAt(1), "_personName", PersonAt(0)); }, "_personName"},
        {"a single partner button",
         [](test::ContentFiles& f) {
             // The partner buttons are edited on the GameManager component of the layout. One
             // entry is too few, since the second button is needed once the player is married.
             test::EditLayout(f, test::ComponentOfType("GameManager"),
                              [](test::ContentJson& gm) { gm["loveButtons"] = test::ContentJson::array({"MarryButton"}); });
         },
         "loveButtons"},
        {"a partner button that is not a button",
         [](test::ContentFiles& f) {
             test::EditLayout(f, test::ComponentOfType("GameManager"), [](test::ContentJson& gm) {
                 // The first two entries are proper buttons, so the error can come only from the
                 // third.
                 gm["loveButtons"] = test::ContentJson::array({"MarryButton", "AnniversaryButton", "PartnerButtons"});
             });
         },
         "loveButtons"},
        {"a negative price", [](test::ContentFiles& f) {
             // This is the same argument BoundPrice reads. A negative price would pay the player
             // for the action.
             test::EditLayout(f, test::NamedObject("CoffeeButton"),
                              [](test::ContentJson& b) { b["button"]["click"][0]["args"][0] = -15; });
         },
         "button.click.ActivityWithFriend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomGame game(c.edit);
        const auto error = game.TryStart();
        // Has to be an ASSERT: the next check looks inside the error, and a game that started
        // without one has none to read.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->field.find(c.field), std::string::npos) << error->Message();
    }
}

}  // namespace
}  // namespace lifelong
