// Hobbies: the order of a practice's checks (tiredness, full happiness, the missing item) and
// what a practice takes and gives; buying an item once and finding it owned after a restart;
// two hobbies that share one item; the free hobby; the rows in each language; content mistakes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/Popup.h"
#include "career/Hobby.h"
#include "career/HobbyItem.h"
#include "core/GameManager.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneObject.h"
#include "platform/TextCase.h"
#include "core/Bar.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

// The two catalogue paths double as keys into the content files, so one constant serves both to
// read a shipped entry and to name the catalogue that a content test edits.
const char* const kHobbies = "career/catalogue/hobbies.json";
const char* const kItems = "career/catalogue/hobbyitems.json";

// Taken by its place in the file and not by a name written here, so the tests go on working when
// the catalogue's first hobby is renamed or replaced.
std::string FirstHobby() { return test::EntryNames(kHobbies).front(); }
std::string ItemOf(const std::string& hobby) { return test::ShippedEntry(kHobbies, hobby)["hobbyItem"]; }
int HappinessOf(const std::string& hobby) { return test::ShippedEntry(kHobbies, hobby)["_happiness"]; }
int PriceOf(const std::string& item) { return test::ShippedEntry(kItems, item)["_price"]; }
// An item called Guitar would be kept under "isGuitar_buyed". The odd spelling is part of the
// saved format: spelled otherwise here, the tests would fill a key the game does not look at, and
// an owned item would load as unowned.
std::string BoughtKey(const std::string& item) { return "is" + item + "_buyed"; }
std::string HobbyButton(const std::string& hobby) { return "%Hobby:" + hobby + "/HobbyButton"; }
std::string ItemRow(const std::string& item) { return "%HobbyItem:" + item; }

// The pop-up as the player reads it.
using test::Popup;
using test::Shown;

// The free-time panel open, as its tab leaves it, with the sounds so far forgotten.
void OpenFunPanel(test::TestGame& game) {
    // Opens the panel through the manager and not by a click, then reads the sound list to empty
    // it. The tests compare whole lists, so a sound left over from loading or opening would fail
    // them.
    game.Manager().OpenPanel(&game.At("FunPanel"));
    game.Sounds();
}

// The runner's game on a saved game with these bars and, if `owned`, the hobby's item bought.
void LoadWithBars(RunnerGame& game, int energy, int happiness, const std::optional<std::string>& ownedItem) {
    // The values go into the store before Load, which is when the game picks them up; the panel is
    // opened last, on the loaded game. An absent item leaves its key unwritten, which is not the
    // same as a saved "no".
    game.Store().SetInt("energy", energy);
    game.Store().SetInt("happiness", happiness);
    if (ownedItem) game.Store().SetString(BoughtKey(*ownedItem), "yes");
    game.Load();
    OpenFunPanel(game);
}

// ---- Practising a hobby ----

enum class Outcome { Tired, AlreadyHappy, NeedsItem, Practised };

// Each case is a new game with one press of the hobby's button. The bars, the saved values, the
// pop-up and the sounds must then all tell of the same single outcome.
TEST(MakeHobbyTest, TirednessThenFullHappinessThenTheMissingItem) {
    struct Case {
        const char* what;
        int energy;
        int happiness;
        bool owned;
        Outcome outcome;
    };
    // The order of the checks shows in the rows that fail several at once. Energy 4, happiness 100
    // and no item fails all three and must report tiredness; energy 5 with the same happiness and
    // no item passes the first and must report full happiness. Four and five energy stand on the
    // two sides of the limit.
    const Case cases[] = {
        {"tiredness beats full happiness and the missing item", 4, 100, false, Outcome::Tired},
        {"four energy is too little even with the item", 4, 50, true, Outcome::Tired},
        {"no energy at all", 0, 0, true, Outcome::Tired},
        {"full happiness beats the missing item", 5, 100, false, Outcome::AlreadyHappy},
        {"full happiness with the item takes no energy", 100, 100, true, Outcome::AlreadyHappy},
        {"rested and unhappy without the item", 100, 50, false, Outcome::NeedsItem},
        {"exactly five energy is enough and leaves none", 5, 50, true, Outcome::Practised},
        {"from no happiness at all", 100, 0, true, Outcome::Practised},
        {"one below full stops at the maximum", 100, 99, true, Outcome::Practised},
    };
    const std::string hobby = FirstHobby();
    const std::string item = ItemOf(hobby);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        LoadWithBars(game, c.energy, c.happiness, c.owned ? std::optional(item) : std::nullopt);
        GameManager& manager = game.Manager();
        game.Click(HobbyButton(hobby));

        const bool practised = c.outcome == Outcome::Practised;
        // A practice costs five energy, so 5 ends at 0 and 100 at 95. A refusal costs nothing, so
        // the old value is expected back.
        const int energy = practised ? c.energy - 5 : c.energy;
        // The gain comes from the shipped entry and is cut at the maximum of 100: from 99, a gain
        // of 10 would give 109 and must be kept as 100.
        const int happiness = practised ? std::min(c.happiness + HappinessOf(hobby), 100) : c.happiness;
        EXPECT_EQ(game.NeedBar("energy")._value, energy);
        EXPECT_EQ(game.NeedBar("happiness")._value, happiness);
        EXPECT_EQ(game.StoredInt("energy"), energy);
        EXPECT_EQ(game.StoredInt("happiness"), happiness);
        // Practising earns no experience. The missing key shows more than the zero does: nothing
        // was saved for it either.
        EXPECT_EQ(manager.xp, 0);
        EXPECT_FALSE(game.Store().HasKey("xp"));
        // The same pop-up carries the refusals and the cheerful full-happiness message, so a
        // successful practice is the one outcome that leaves it closed.
        EXPECT_EQ(game.At("@errorObject").ActiveSelf(), !practised);
        const Shown shown = Popup(game);
        switch (c.outcome) {
            case Outcome::Tired:
                EXPECT_EQ(shown.message, test::MessageText("MaxTired_LN"));
                break;
            case Outcome::AlreadyHappy:
                EXPECT_EQ(shown.message, test::MessageText("MaxHappy_LN"));
                EXPECT_EQ(shown.header, test::MessageText("Great_LN"));
                EXPECT_EQ(shown.colour, manager.green);
                EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects good"}));
                break;
            case Outcome::NeedsItem:
                EXPECT_EQ(shown.message, test::MessageText("YouNeed_LN") + ";\n" +
                                             LowerCase(test::EntryText(kItems, item, "en"), Language::English));
                break;
            case Outcome::Practised:
                EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
                break;
        }
        // These two refusals share their header, colour and sounds, so they are checked together
        // here. Reading the sounds empties the list, which is why each outcome reads it in one
        // place; a second read would find nothing.
        if (c.outcome == Outcome::Tired || c.outcome == Outcome::NeedsItem) {
            EXPECT_EQ(shown.header, test::MessageText("Warning_LN"));
            EXPECT_EQ(shown.colour, manager.yellow);
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
        }
    }
}

TEST(MakeHobbyTest, MissingItemIsNamedInLowerCaseInThePlayersLanguage) {
    const std::string hobby = FirstHobby();
    const std::string item = ItemOf(hobby);
    for (const LanguageRow& row : kLanguages) {
        SCOPED_TRACE(NameOf(row.language));
        const std::string code(row.code);
        RunnerGame game(std::string(NameOf(row.language)));
        // Happiness is put below full and energy stays at its starting 100, so the first two
        // checks pass and the press gets as far as the missing item.
        game.Store().SetInt("happiness", 10);
        game.Load();
        OpenFunPanel(game);
        game.Click(HobbyButton(hobby));
        const std::string name = test::EntryText(kItems, item, code);
        EXPECT_EQ(game.At("@errorMessage").Text(),
                  test::MessageText("YouNeed_LN", code) + ";\n" + LowerCase(name, row.language));
        // Outside English the translated name has to differ from the entry's own name. If they
        // were equal, a warning that forgot to translate would pass the comparison above.
        if (row.language != Language::English) {
            EXPECT_NE(name, item) << "the warning would name it in English";
        }
    }
}

TEST(MakeHobbyTest, HappinessAtTheTopOfItsRangeNeitherWrapsNorPassesTheMaximum) {
    // The dearest happiness an entry can give, on a bar whose maximum is the largest there is.
    CustomGame game([](test::ContentFiles& files) {
        test::SetEntryField(files, kHobbies, FirstHobby(), "_happiness", 255);
    });
    // Numbers for the press: 32767 - 100 = 32667, and 255 more is 32922. Kept in a signed 16-bit
    // value that would wrap to -32614; the sum has to be made in a wider type and cut to 32767
    // before it is stored.
    game.Store().SetInt("max_happiness", INT16_MAX);
    game.Store().SetInt("happiness", INT16_MAX - 100);
    game.Store().SetString(BoughtKey(ItemOf(FirstHobby())), "yes");
    game.Start();
    game.Wait(3);
    OpenFunPanel(game);
    game.Click(HobbyButton(FirstHobby()));
    EXPECT_EQ(game.NeedBar("happiness")._value, INT16_MAX);
    EXPECT_EQ(game.StoredInt("happiness"), INT16_MAX);
    EXPECT_EQ(game.NeedBar("energy")._value, 95);
    // The bar is now full, so the second press meets the happiness check, which comes before any
    // energy is taken: the bar stays at 95 and does not fall to 90.
    game.Click(HobbyButton(FirstHobby()));
    EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("MaxHappy_LN"));
    EXPECT_EQ(game.NeedBar("energy")._value, 95);
}

TEST(MakeHobbyTest, TwoHobbiesOfOneItemAreBothPractisedAfterOnePurchase) {
    // The shipped content has at least one item that two hobbies need.
    std::optional<std::pair<std::string, std::string>> pair;
    const std::vector<std::string> hobbies = test::EntryNames(kHobbies);
    // Both loops also stop on a found pair, so the first match in catalogue order is used.
    // Starting j after i keeps a hobby from being matched with itself.
    for (std::size_t i = 0; i < hobbies.size() && !pair; ++i) {
        for (std::size_t j = i + 1; j < hobbies.size() && !pair; ++j) {
            if (ItemOf(hobbies[i]) == ItemOf(hobbies[j])) pair.emplace(hobbies[i], hobbies[j]);
        }
    }
    // An assertion that ends the test, because the next line reads the pair and there would be
    // nothing to read.
    ASSERT_TRUE(pair) << "no two hobbies share an item";
    const auto& [first, second] = *pair;
    const std::string item = ItemOf(first);

    RunnerGame game;
    LoadWithBars(game, 100, 0, std::nullopt);
    // One purchase has to serve both hobbies, since ownership is saved under the item's name and
    // not the hobby's. The money expected after it starts from the 3000 of a new game.
    game.Click(ItemRow(item) + "/HobbyItemButton");
    EXPECT_EQ(game.Manager().money, 3000.0f - static_cast<float>(PriceOf(item)));
    game.Click(HobbyButton(first));
    game.Click(HobbyButton(second));
    EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
    // Starting from 0, the two gains add up and are cut at 100. Two practices at five energy each
    // bring 100 down to 90.
    EXPECT_EQ(game.NeedBar("happiness")._value, std::min(HappinessOf(first) + HappinessOf(second), 100));
    EXPECT_EQ(game.NeedBar("energy")._value, 90);
}

// ---- Buying a hobby item ----

TEST(BuyHobbyItemTest, ThePriceInHandBuysTheItemOnceAndForGood) {
    struct Case {
        const char* what;
        float money;  // beside the price
        bool bought;
    };
    // Every ordered comparison with a NaN is false, so a check written as "less than the price,
    // then refuse" would let it through. The case holds the purchase to refusing such a save.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"exactly the price", 0, true},
        {"more than the price", 1000, true},
        {"a cent too little", -0.01f, false},
        {"money that is not a number", nan, false},
    };
    const std::string item = test::EntryNames(kItems).back();  // the dearest
    // A price fits in 8 bits, so a float can tell it from the same price less a cent: near 255
    // neighbouring floats are about 0.000015 apart.
    const float price = static_cast<float>(PriceOf(item));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        // The case's amount is added to the price: 0 is exactly enough, -0.01 just short, and NaN
        // stays NaN whatever it is added to.
        game.Store().SetFloat("money", price + c.money);
        game.Load();
        OpenFunPanel(game);
        const std::string button = ItemRow(item) + "/HobbyItemButton";
        game.Click(button);
        HobbyItem& row = *game.At(ItemRow(item)).GetComponent<HobbyItem>();
        EXPECT_EQ(row.isBought, c.bought);
        // A refusal must leave no trace: the money as loaded, no key for the item, and a button
        // that can still be pressed once there is enough.
        if (!c.bought) {
            // A save holding money that is not a number reads as none.
            EXPECT_TRUE(game.Manager().money == (std::isnan(c.money) ? 0 : price + c.money));
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("HaveNotEnoughMoney_LN"));
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
            EXPECT_FALSE(game.Store().HasKey(BoughtKey(item)));
            EXPECT_TRUE(game.At(button).button->interactable);
            continue;
        }
        EXPECT_EQ(game.Manager().money, c.money);
        EXPECT_EQ(game.StoredFloat("money"), c.money);
        EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
        EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
        // The same checks run on the game that made the purchase and on one loaded from its save,
        // so the first pass proves the row changed at once and the second that the stored "yes" is
        // enough to restore it.
        for (bool restarted : {false, true}) {
            SCOPED_TRACE(restarted ? "after a restart" : "after the purchase");
            // The restart comes with 5000 in hand, so a second purchase would be affordable. What
            // stops it is ownership alone, and the full 5000 checked after the loop shows that the
            // press took nothing.
            if (restarted) game.Load({"money float 5000"});
            OpenFunPanel(game);
            EXPECT_EQ(game.StoredString(BoughtKey(item)), "yes");
            EXPECT_EQ(game.At(ItemRow(item) + "/HobbyItemButton/HobbyItemPrice").Text(),
                      UpperCase(test::MessageText("YouBought_LN"), Language::English));
            EXPECT_FALSE(game.At(button).button->interactable);
            // Pressed through the host, whose result tells whether the button took the press; a
            // button that is not interactable must not.
            EXPECT_FALSE(game.Host().Click(game.At(button)));
            EXPECT_TRUE(game.At(ItemRow(item)).GetComponent<HobbyItem>()->isBought);
        }
        EXPECT_EQ(game.Manager().money, 5000.0f);
    }
}

// Ownership is an exact match with the lower-case text "yes". "YES" and the number 1 do not count,
// and the player's language plays no part, because the word is saved data and not a shown text.
TEST(BuyHobbyItemTest, OnlyAStoredYesMeansOwned) {
    // What the item's key holds: nothing, a text or a number.
    using Stored = std::variant<std::monostate, std::string, std::int32_t>;
    struct Case {
        const char* what;
        Stored stored;
        Language language;
        bool owned;
    };
    const Case cases[] = {
        {"yes", "yes", Language::English, true},
        {"yes", "yes", Language::Turkish, true},
        {"yes", "yes", Language::Russian, true},
        {"YES", "YES", Language::English, false},
        {"no", "no", Language::English, false},
        {"the number 1", 1, Language::English, false},
        {"nothing", std::monostate{}, Language::English, false},
    };
    const std::string item = test::EntryNames(kItems).front();
    for (const Case& c : cases) {
        const Language language = c.language;
        RunnerGame game(std::string(NameOf(language)));
        const std::string key = BoughtKey(item);
        // At most one of these two writes happens. A case holding monostate matches neither, so
        // the key stays out of the store.
        if (const auto* text = std::get_if<std::string>(&c.stored)) game.Store().SetString(key, *text);
        if (const auto* number = std::get_if<std::int32_t>(&c.stored)) game.Store().SetInt(key, *number);
        SCOPED_TRACE(std::string(c.what) + " in " + std::string(NameOf(language)));
        game.Load();
        OpenFunPanel(game);
        const std::string code(RowOf(language).code);
        const std::string price = ItemRow(item) + "/HobbyItemButton/HobbyItemPrice";
        EXPECT_EQ(game.At(ItemRow(item) + "/HobbyItemName").Text(), test::EntryText(kItems, item, code));
        // The price label has two uses: the upper-cased "bought" text for an owned item, otherwise
        // the coin sprite's tag followed by the price.
        EXPECT_EQ(game.At(price).Text(), c.owned ? UpperCase(test::MessageText("YouBought_LN", code), language)
                                                 : "<sprite=1> " + std::to_string(PriceOf(item)));
        EXPECT_EQ(game.At(ItemRow(item) + "/HobbyItemButton").button->interactable, !c.owned);
        EXPECT_EQ(game.At(ItemRow(item)).GetComponent<HobbyItem>()->isBought, c.owned);
    }
}

// ---- The free hobby ----

TEST(FreeHobbyTest, FillsHappinessEveryTimeWithoutAClick) {
    struct Case {
        int happiness;
        int maximum;
    };
    const Case cases[] = {{0, 100}, {100, 100}, {40, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.happiness << " of " << c.maximum);
        RunnerGame game;
        game.Store().SetInt("happiness", c.happiness);
        game.Store().SetInt("max_happiness", c.maximum);
        game.Load();
        OpenFunPanel(game);
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            game.Click(">FreeHobby");
            EXPECT_EQ(game.NeedBar("happiness")._value, c.maximum);
            EXPECT_EQ(game.StoredInt("happiness"), c.maximum);
            const Shown shown = Popup(game);
            EXPECT_EQ(shown.message, test::MessageText("LoveAnimals_LN"));
            EXPECT_EQ(shown.header, test::MessageText("Great_LN"));
            EXPECT_EQ(shown.colour, game.Manager().green);
            EXPECT_EQ(game.Sounds(), Sounds{"effects good"});
            // The message is closed between the presses, so the second press has to open it again
            // by itself.
            game.Click("@errorObject/CloseButton");
        }
        // Two presses have cost neither money nor energy.
        EXPECT_EQ(game.Manager().money, 3000.0f);
        EXPECT_EQ(game.NeedBar("energy")._value, 100);
    }
}

TEST(FreeHobbyTest, TheVideoButtonBesideItIsShownOnlyWhenVideosCanBeShown) {
    RunnerGame game;
    game.Load();
    OpenFunPanel(game);
    EXPECT_TRUE(game.At(">FreeHobby").ActiveInHierarchy());
    EXPECT_TRUE(game.At("@maxHappinessAd").ActiveInHierarchy());
    EXPECT_EQ(game.At("@maxHappinessAd").Parent(), game.At(">FreeHobby").Parent());

    test::CustomGame withoutVideos([](test::ContentFiles&) {});
    // The video service is taken away before the game starts, so the button has to be hidden as
    // the screen is set up. CustomGame is used for this because its services can be changed
    // between construction and Start.
    withoutVideos.Services().rewardedVideos = nullptr;
    withoutVideos.Start();
    EXPECT_FALSE(withoutVideos.At("@maxHappinessAd").ActiveSelf());
}

// ---- The rows ----

TEST(HobbyRowTest, EachRowShowsItsNamePictureAndHappinessInEachLanguage) {
    for (const LanguageRow& language : kLanguages) {
        SCOPED_TRACE(NameOf(language.language));
        RunnerGame game(std::string(NameOf(language.language)));
        game.Load();
        for (const std::string& hobby : test::EntryNames(kHobbies)) {
            SCOPED_TRACE(hobby);
            const std::string row = "%Hobby:" + hobby;
            EXPECT_EQ(game.At(row + "/HobbyName").Text(), test::EntryText(kHobbies, hobby, std::string(language.code)));
            EXPECT_EQ(game.At(row + "/HobbyImage").image->picture, test::ShippedEntry(kHobbies, hobby)["_sprite"]);
            EXPECT_EQ(game.At(row + "/HobbyButton/HobbyHappinessValue").Text(), "+" + std::to_string(HappinessOf(hobby)));
        }
    }
}

// ---- Content mistakes ----

TEST(HobbyContentTest, AMistakeStopsTheLoadNamingFileEntryAndField) {
    struct Case {
        const char* what;
        const char* catalogue;
        const char* field;
        test::ContentJson value;  // null removes the field
        const char* problem;
    };
    // An empty `problem` is found in any text, so those rows check the file, entry and field
    // without the wording. The food row names an object that exists but does not carry the
    // HobbyItem component, so finding the name is not enough. The number rows step just outside 0
    // to 255.
    const Case cases[] = {
        {"an item nobody sells", kHobbies, "hobbyItem", "Flying Carpet", "no object named Flying Carpet"},
        {"a food for an item", kHobbies, "hobbyItem", test::EntryNames("player/catalogue/foods.json").front(), "has no HobbyItem"},
        {"no item at all", kHobbies, "hobbyItem", nullptr, "missing"},
        {"happiness past 8 bits", kHobbies, "_happiness", 256, ""},
        {"a price past 8 bits", kItems, "_price", 256, ""},
        {"a price below nothing", kItems, "_price", -1, ""},
        {"an item without a name", kItems, "_name", "", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first entry is the one spoiled, which is why the removal below uses place 0 and a
        // nameless entry is expected as "#0".
        const std::string entry = test::EntryNames(c.catalogue).front();
        CustomGame game([&](test::ContentFiles& files) {
            // JSON null stands for "take the field out". Writing a null value instead would leave
            // the field in place with the wrong type, which is a different mistake from a missing
            // one.
            if (!c.value.is_null()) return test::SetEntryField(files, c.catalogue, entry, c.field, c.value);
            test::ContentJson catalogue = test::ContentJson::parse(files.at(c.catalogue));
            catalogue["entries"][0].erase(c.field);
            files[c.catalogue] = catalogue.dump();
        });
        const auto error = game.TryStart();
        ASSERT_TRUE(error.has_value()) << "the mistake was taken";
        EXPECT_EQ(error->file, c.catalogue) << error->Message();
        // An entry is named by its name, or by its place where it has none.
        const std::string named = std::string(c.field) == "_name" ? "#0" : entry;
        // The entry is searched for inside the reported text and not compared whole, so the report
        // may say more around the name.
        EXPECT_NE(error->entry.find(named), std::string::npos) << error->Message();
        EXPECT_EQ(error->field, c.field) << error->Message();
        EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->Message();
    }
}

}  // namespace
}  // namespace lifelong
