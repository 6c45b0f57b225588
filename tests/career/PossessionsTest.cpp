// Houses, vehicles and rooms: the gem price that drops the remainder, what a purchase pays,
// raises, names and hides, the dearest items' achievements, the current house after a restart,
// rooms bought and chosen per kind, saved values that are wrong or out of range, prices at the
// top of their ranges, and content whose names or room numbers would break the saved game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/UnlockRecorder.h"
#include "career/House.h"
#include "career/Room.h"
#include "career/Vehicle.h"
#include "core/GameManager.h"
#include "platform/GameServices.h"
#include "platform/TextCase.h"
#include "core/Bar.h"
#include "career/PossessionsController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::ContentJson;
using Sounds = std::vector<std::string>;
using Unlocks = std::vector<std::string>;

// The bars whose maximum a house or a vehicle raises. Their names also form the saved keys:
// "hunger" holds the value and "max_hunger" the maximum.
constexpr const char* kBars[] = {"hunger", "happiness", "energy"};
constexpr const char* kLivingRooms = "career/catalogue/living_rooms.json";
constexpr const char* kBedrooms = "career/catalogue/bedrooms.json";
constexpr const char* kKitchens = "career/catalogue/kitchens.json";

// A house or a vehicle: its catalogue and the runner's name of its kind.
struct Kind {
    const char* catalogue;
    // Used to build the path of a row and to pick the caption and saved key of the kind. Compare
    // it as a std::string: == between two character pointers compares addresses, not text.
    const char* type;
};
constexpr Kind kHouse{"career/catalogue/houses.json", "House"};
constexpr Kind kVehicle{"career/catalogue/vehicles.json", "Vehicle"};

// The Castle's row is "%House:Castle"; its labels and buttons are reached by adding "/" and their
// name.
std::string RowOf(const Kind& kind, const std::string& name) { return "%" + std::string(kind.type) + ":" + name; }

// Reads the shipped price. A test that edits a price has to use its own number, because the edit
// does not show here.
int Price(const Kind& kind, const std::string& name) {
    return test::ShippedEntry(kind.catalogue, name)["_price"].get<int>();
}
int MaxValue(const Kind& kind, const std::string& name) {
    return test::ShippedEntry(kind.catalogue, name)["_maxValue"].get<int>();
}

// Room `index` of a shipped room catalogue.
const ContentJson& RoomEntry(const char* catalogue, int index) {
    // The lookup throws on an index past the catalogue's end, so a test that names a room the
    // content lacks fails at once and does not compare against an empty entry.
    return test::ShippedJson(catalogue).at("entries").at(index);
}

std::string RoomPicture(const char* catalogue, int index) {
    return RoomEntry(catalogue, index)["_sprite"].get<std::string>();
}

// Sets one field of room `index` of a room catalogue among `files`.
void SetRoomField(test::ContentFiles& files, const char* catalogue, int index, const std::string& field,
                  ContentJson value) {
    // The catalogue is parsed, changed and written back as text, because the edited content is
    // handed to the game as files. The room must exist, since at() throws otherwise, but a field
    // that is not there yet is simply added.
    ContentJson document = ContentJson::parse(files.at(catalogue));
    document["entries"].at(index)[field] = std::move(value);
    files.at(catalogue) = document.dump(2);
}

// CustomGame takes an edit, so this one stands for the content as shipped.
void NoEdit(test::ContentFiles&) {}

using test::UnlockRecorder;

// A game on `edit`ed content whose store the caller has filled, loaded, with the shop open and
// the achievements going to `recorder`.
void StartInShop(CustomGame& game, UnlockRecorder& recorder) {
    // Called again on the same game, this is a restart: the store keeps what was saved, the
    // recorder is attached anew, and the shop is opened on the reloaded game. Emptying the sound
    // list comes last, so that a test hears its own clicks and nothing of the start.
    game.Start();
    game.Host().Platform().gameServices = &recorder;
    game.Wait(3);
    game.Manager().OpenPanel(&game.At("ShopPanel"));
    game.Sounds();
}

std::string Shown(test::TestGame& game, const std::string& path) { return game.At(path).Text(); }

// ---- houses and vehicles ----

TEST(AssetPurchaseTest, GemPriceIsThePriceOverAHundredWithTheRemainderDropped) {
    // The starting gems sit on the two sides of the price. For 950 the gem price is 9: nine gems
    // buy and leave 0, eight are refused and stay 8.
    struct Case {
        Kind kind;
        std::int32_t price;
        std::int32_t gems;
        bool bought;
        std::int32_t gemsAfter;
    };
    // At 100 the price becomes one gem, so a player with none is refused where 99 went through. In
    // the last row 2147483647 / 100 is 21474836, which leaves 2126008811 gems: the sum works at
    // the top of 32 bits without passing through a float, which could not hold it exactly.
    const Case cases[] = {
        {kHouse, 950, 9, true, 0},
        {kHouse, 950, 8, false, 8},
        // Below 100 the gem price is 0: bought for nothing.
        {kVehicle, 99, 0, true, 0},
        {kVehicle, 100, 0, false, 0},
        {kHouse, INT32_MAX, INT32_MAX, true, INT32_MAX - INT32_MAX / 100},
    };
    for (const Case& c : cases) {
        const std::string name = test::EntryNames(c.kind.catalogue).at(1);
        SCOPED_TRACE(name + " at " + std::to_string(c.price) + " with " + std::to_string(c.gems) + " gems");
        UnlockRecorder recorder;  // outlives the game, whose screen reports to it
        CustomGame game([&](test::ContentFiles& files) { test::SetEntryField(files, c.kind.catalogue, name, "_price", c.price); });
        game.Store().SetInt("gem", c.gems);
        StartInShop(game, recorder);
        const std::string row = RowOf(c.kind, name);
        EXPECT_EQ(Shown(game, row + "/AssetBuyButtonGem/AssetGemPrice"), game.Manager().GemFormat(c.price / 100));
        // Noted before the click to prove that paying in gems leaves the money alone.
        const float money = game.Manager().money;

        game.Click(row + "/AssetBuyButtonGem");
        EXPECT_EQ(game.Manager().gem, c.gemsAfter);
        EXPECT_EQ(game.StoredInt("gem"), c.gemsAfter);
        EXPECT_EQ(game.Manager().money, money);
        // The save key of a house or a vehicle is its bare name with the value "YES". The default
        // "NO" makes a missing key readable as a refusal.
        EXPECT_EQ(game.Store().GetString(name, "NO"), c.bought ? "YES" : "NO");
        EXPECT_EQ(game.At(row).ActiveSelf(), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(Shown(game, "@errorMessage"), test::MessageText("HaveNotEnoughGem_LN"));
        }
    }
}

TEST(AssetPurchaseTest, MoneyBuysAtThePriceRaisesEveryMaximumAndNamesTheItem) {
    struct Case {
        Kind kind;
        // The trailing underscore keeps the name clear of the keyword `short`.
        float short_;  // money missing from the price
        bool bought;
    };
    const Case cases[] = {{kHouse, 0, true}, {kVehicle, 0, true}, {kHouse, 0.5f, false}, {kVehicle, 1, false}};
    for (const Case& c : cases) {
        const std::string name = test::EntryNames(c.kind.catalogue).at(2);
        SCOPED_TRACE(name + (c.bought ? " bought" : " refused"));
        const int price = Price(c.kind, name);
        // A refusal raises by 0, so the same bar checks below serve both outcomes.
        const int raise = c.bought ? MaxValue(c.kind, name) : 0;
        UnlockRecorder recorder;  // outlives the game, whose screen reports to it
        CustomGame game(NoEdit);
        game.Store().SetFloat("money", static_cast<float>(price) - c.short_);
        // Set to 60, away from the maximum of 100, so that a purchase which also filled the bar or
        // moved its value would show. Only the maximum may change: a raise of 20 would turn
        // "60/100" into "60/120".
        for (const char* bar : kBars) game.Store().SetInt(bar, 60);
        StartInShop(game, recorder);
        const std::string row = RowOf(c.kind, name);
        EXPECT_EQ(Shown(game, row + "/AssetMaxValue"), "+" + std::to_string(MaxValue(c.kind, name)) + " max bars");
        EXPECT_EQ(Shown(game, row + "/AssetBuyButtonCash/AssetPrice"), game.Manager().MoneyFormat(static_cast<float>(price)));
        // The kind is called Vehicle in rows and catalogues, but its caption and saved key say
        // Car.
        const std::string caption = c.kind.type == std::string("House") ? "@selectedHouseText" : "@selectedCarText";
        // The caption before the click, to compare with after a refusal, which must not name the
        // item the player failed to buy.
        const std::string laidOut = Shown(game, caption);

        game.Click(row + "/AssetBuyButtonCash");
        for (const char* bar : kBars) {
            SCOPED_TRACE(bar);
            EXPECT_EQ(game.NeedBar(bar)._maxValue, 100 + raise);
            EXPECT_EQ(game.NeedBar(bar)._value, 60);
            EXPECT_EQ(Shown(game, std::string("%Bar:") + bar + "/BarValue"), "60/" + std::to_string(100 + raise));
        }
        EXPECT_EQ(game.At(row).ActiveSelf(), !c.bought);
        if (c.bought) {
            // Exactly zero can be expected because the money was set from the same conversion of
            // the price to float that the purchase takes away.
            EXPECT_EQ(game.Manager().money, 0.0f);
            EXPECT_EQ(game.StoredFloat("money"), 0.0f);
            EXPECT_EQ(game.StoredString(name), "YES");
            EXPECT_EQ(game.StoredString(c.kind.type == std::string("House") ? "selectedHouse" : "selectedCar"), name);
            EXPECT_EQ(game.StoredInt("max_hunger"), 100 + raise);
            EXPECT_EQ(Shown(game, caption), name);
            EXPECT_EQ(Shown(game, "@errorMessage"), test::MessageText("YouBought_LN") + " (" + LowerCase(name, Language::English) + ")");
            EXPECT_EQ(Shown(game, "@errorHeader"), test::MessageText("Congratulations_LN"));
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects good"}));
        } else {
            EXPECT_EQ(game.Manager().money, static_cast<float>(price) - c.short_);
            // A refusal writes neither the item's key nor a new maximum, so the saved game looks
            // as though the button had not been pressed.
            EXPECT_FALSE(game.Store().HasKey(name));
            EXPECT_FALSE(game.Store().HasKey("max_hunger"));
            EXPECT_EQ(Shown(game, caption), laidOut);
            EXPECT_EQ(Shown(game, "@errorMessage"), test::MessageText("HaveNotEnoughMoney_LN"));
            EXPECT_EQ(game.Sounds(), (Sounds{"effects click", "effects bad"}));
        }
        // The third entry of a catalogue is neither the Castle nor the Rocket, so buying it must
        // not unlock an achievement.
        EXPECT_EQ(recorder.unlocks, Unlocks{});
    }
}

TEST(AssetPurchaseTest, TheDearestHouseAndVehicleUnlockTheirAchievementWithEitherCurrency) {
    struct Case {
        Kind kind;
        std::string name;
        bool withGems;
        Unlocks unlocks;
    };
    const std::vector<std::string> houses = test::EntryNames(kHouse.catalogue);
    // Each of the two dearest items is bought once with gems and once with money, so neither way
    // of paying may skip the unlock. The last row takes the house next to the end of the catalogue
    // and expects no unlock, which ties the achievement to the Castle and not to houses in
    // general.
    const Case cases[] = {
        {kHouse, "Castle", true, {"expensive_house"}},
        {kHouse, "Castle", false, {"expensive_house"}},
        {kVehicle, "Rocket", true, {"expensive_vehicle"}},
        {kVehicle, "Rocket", false, {"expensive_vehicle"}},
        {kHouse, houses.at(houses.size() - 2), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.withGems ? " with gems" : " with money"));
        const int price = Price(c.kind, c.name);
        UnlockRecorder recorder;  // outlives the game, whose screen reports to it
        CustomGame game(NoEdit);
        // The exact price is given in one currency and nothing in the other. Both must end at
        // zero, so a button that charged the wrong currency could not complete the purchase.
        game.Store().SetFloat("money", c.withGems ? 0.f : static_cast<float>(price));
        game.Store().SetInt("gem", c.withGems ? price / 100 : 0);
        game.Store().SetInt("level", 255);  // past any level lock over the row
        StartInShop(game, recorder);
        game.Click(RowOf(c.kind, c.name) + (c.withGems ? "/AssetBuyButtonGem" : "/AssetBuyButtonCash"));
        EXPECT_EQ(recorder.unlocks, c.unlocks);
        EXPECT_EQ(game.Manager().money, 0.0f);
        EXPECT_EQ(game.Manager().gem, 0);
    }
}

// The Castle and the Rocket are the dearest of their kinds, so reaching one is the top of its ladder.
TEST(AssetContentTest, CastleAndRocketAreTheDearest) {
    for (const auto& [kind, dearest] : {std::pair{kHouse, "Castle"}, std::pair{kVehicle, "Rocket"}}) {
        for (const std::string& name : test::EntryNames(kind.catalogue)) {
            if (name != dearest) {
                // Strictly less, so a tie is a failure too: an equally dear item would reach the
                // same price without the achievement.
                EXPECT_LT(Price(kind, name), Price(kind, dearest)) << name;
            }
        }
    }
}

TEST(AssetPurchaseTest, TheHouseBoughtLastIsTheCurrentOneAfterARestart) {
    const std::vector<std::string> houses = test::EntryNames(kHouse.catalogue);
    const std::string first = houses.at(0), second = houses.at(1);
    UnlockRecorder recorder;  // outlives the game, whose screen reports to it
    CustomGame game(NoEdit);
    // Exactly enough for the two houses together; the second purchase would fail if the first took
    // too much.
    game.Store().SetFloat("money", static_cast<float>(Price(kHouse, first) + Price(kHouse, second)));
    StartInShop(game, recorder);
    game.Click(RowOf(kHouse, first) + "/AssetBuyButtonCash");
    game.Click(RowOf(kHouse, second) + "/AssetBuyButtonCash");
    // The raises add up and the earlier house keeps counting after it stops being the current one.
    // With raises of 10 and 20 the maximum would be 130, not 120.
    const int maximum = 100 + MaxValue(kHouse, first) + MaxValue(kHouse, second);
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "before");
        // The second pass reads it all back from the store, so the current house and the raised
        // maxima must have been saved and the raises must not be applied a second time on loading.
        if (restarted) StartInShop(game, recorder);
        EXPECT_EQ(Shown(game, "@selectedHouseText"), second);
        EXPECT_FALSE(game.At(RowOf(kHouse, first)).ActiveSelf());
        EXPECT_FALSE(game.At(RowOf(kHouse, second)).ActiveSelf());
        for (const char* bar : kBars) EXPECT_EQ(game.NeedBar(bar)._maxValue, maximum) << bar;
    }
}

TEST(AssetPurchaseTest, TheCurrentItemIsNamedInThePlayersLanguage) {
    UnlockRecorder recorder;  // outlives the game, whose screen reports to it
    CustomGame game(NoEdit, "Turkish");
    // The save holds the entry's own name whatever the language, and the caption translates it
    // when shown. Both keys are needed for a consistent save: one makes the Rocket the current
    // vehicle, the other marks it as bought and hides its row.
    game.Store().SetString("selectedCar", "Rocket");
    game.Store().SetString("Rocket", "YES");
    StartInShop(game, recorder);
    EXPECT_EQ(Shown(game, "@selectedCarText"), test::EntryText(kVehicle.catalogue, "Rocket", "tr"));
    EXPECT_FALSE(game.At(RowOf(kVehicle, "Rocket")).ActiveSelf());
}

// ---- rooms ----

TEST(RoomTest, ASoldRoomIsChosenForNothingByEitherButton) {
    // Once a room is sold, both of its buttons mean "choose". The player has no money and no gems
    // here, so either button would be refused if it still tried to sell.
    for (const char* button : {"BuyRoomButton", "BuyRoomButtonGem"}) {
        SCOPED_TRACE(button);
        UnlockRecorder recorder;  // outlives the game, whose screen reports to it
        CustomGame game(NoEdit);
        game.Store().SetString("isBedroom2Sold", "YES");
        game.Store().SetFloat("money", 0);
        StartInShop(game, recorder);
        // Nothing is saved for the chosen bedroom, so room 0 counts as chosen, while the sold room
        // 2 offers itself for choosing.
        EXPECT_EQ(Shown(game, "%Room:Bedroom0/BuyRoomButton/RoomPriceText"), test::MessageText("Selected_LN"));
        EXPECT_EQ(Shown(game, "%Room:Bedroom2/BuyRoomButton/RoomPriceText"), test::MessageText("Select_LN"));
        EXPECT_EQ(game.At("@selectedBedroomImage").image->picture, RoomPicture(kBedrooms, 0));

        game.Click(std::string("%Room:Bedroom2/") + button);
        for (bool restarted : {false, true}) {
            SCOPED_TRACE(restarted ? "after a restart" : "at once");
            if (restarted) StartInShop(game, recorder);
            EXPECT_EQ(Shown(game, "%Room:Bedroom2/BuyRoomButton/RoomPriceText"), test::MessageText("Selected_LN"));
            EXPECT_EQ(game.At("@selectedBedroomImage").image->picture, RoomPicture(kBedrooms, 2));
            EXPECT_EQ(game.StoredInt("selectedBedroom"), 2);
            // The controller's own index is checked beside the stored number, so the screen, the
            // running state and the save cannot drift apart unseen.
            EXPECT_EQ(game.First<PossessionsController>().selectedBedroomIndex, 2);
        }
        EXPECT_NE(Shown(game, "%Room:Bedroom0/BuyRoomButton/RoomPriceText"), test::MessageText("Selected_LN"));
        EXPECT_EQ(game.Manager().money, 0.0f);
        EXPECT_EQ(game.Manager().gem, 0);
        // The achievement belongs to buying a room; choosing one already sold must not unlock it.
        EXPECT_EQ(recorder.unlocks, Unlocks{});
        // The other kinds keep their first room.
        EXPECT_EQ(game.At("@selectedKitchenImage").image->picture, RoomPicture(kKitchens, 0));
    }
}

TEST(RoomTest, TheChosenLabelMovesFromTheOldRoomToTheNew) {
    UnlockRecorder recorder;  // outlives the game, whose screen reports to it
    CustomGame game(NoEdit);
    game.Store().SetString("isBedroom1Sold", "YES");
    game.Store().SetString("isBedroom2Sold", "YES");
    StartInShop(game, recorder);
    // Reads the label afresh at each call, so the same room can be asked before and after a click.
    auto label = [&game](int room) {
        return Shown(game, "%Room:Bedroom" + std::to_string(room) + "/BuyRoomButton/RoomPriceText");
    };
    // The choice goes from 0 to 2 and then to 1. The label has to leave the default room the first
    // time and a room the player pressed the second time, so that one room at a time reads as
    // selected.
    game.Click("%Room:Bedroom2/BuyRoomButton");
    EXPECT_EQ(label(0), test::MessageText("Select_LN"));
    EXPECT_EQ(label(2), test::MessageText("Selected_LN"));
    game.Click("%Room:Bedroom1/BuyRoomButton");
    EXPECT_EQ(label(1), test::MessageText("Selected_LN"));
    EXPECT_EQ(label(2), test::MessageText("Select_LN"));
    EXPECT_EQ(game.At("@selectedBedroomImage").image->picture, RoomPicture(kBedrooms, 1));
    // The gem price stays in every state.
    const int price = RoomEntry(kBedrooms, 2)["_price"].get<int>();
    EXPECT_EQ(Shown(game, "%Room:Bedroom2/BuyRoomButtonGem/RoomGemPriceText"), game.Manager().GemFormat(price / 100));
}

TEST(RoomTest, BuyingARoomPaysMarksItSoldChoosesItAndUnlocksHouseDesigner) {
    struct Case {
        const char* button;
        bool enough;
    };
    const Case cases[] = {{"BuyRoomButton", true}, {"BuyRoomButtonGem", true}, {"BuyRoomButton", false}, {"BuyRoomButtonGem", false}};
    // The same price is used for both currencies, with the gem price again dropping the remainder:
    // a price of 950 would ask for 9 gems.
    const int price = RoomEntry(kKitchens, 3)["_price"].get<int>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.enough ? " with enough" : " short"));
        const bool gems = std::string(c.button) == "BuyRoomButtonGem";
        UnlockRecorder recorder;  // outlives the game, whose screen reports to it
        CustomGame game(NoEdit);
        // Short means one unit below what the button asks, a single coin or a single gem, and the
        // other currency is at zero, so it cannot make up the difference.
        game.Store().SetFloat("money", gems ? 0.f : static_cast<float>(price - (c.enough ? 0 : 1)));
        game.Store().SetInt("gem", gems ? price / 100 - (c.enough ? 0 : 1) : 0);
        StartInShop(game, recorder);
        game.Click(std::string("%Room:Kitchen3/") + c.button);
        const std::string label = Shown(game, "%Room:Kitchen3/BuyRoomButton/RoomPriceText");
        if (c.enough) {
            EXPECT_EQ(game.Manager().money, 0.0f);
            EXPECT_EQ(game.Manager().gem, 0);
            // A purchase writes two things, the sold mark of the room and the choice of its kind,
            // and the picture and label follow at once without a second press.
            EXPECT_EQ(game.StoredString("isKitchen3Sold"), "YES");
            EXPECT_EQ(game.StoredInt("selectedKitchen"), 3);
            EXPECT_EQ(label, test::MessageText("Selected_LN"));
            EXPECT_EQ(game.At("@selectedKitchenImage").image->picture, RoomPicture(kKitchens, 3));
            EXPECT_EQ(recorder.unlocks, Unlocks{"house_designer"});
            // No message for a room.
            EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
            EXPECT_EQ(game.Sounds(), Sounds{"effects click"});
        } else {
            // Being refused must not change the choice either: no key is written, the label still
            // shows the price and the first kitchen's picture stays.
            EXPECT_FALSE(game.Store().HasKey("isKitchen3Sold"));
            EXPECT_FALSE(game.Store().HasKey("selectedKitchen"));
            EXPECT_EQ(label, game.Manager().MoneyFormat(static_cast<float>(price)));
            EXPECT_EQ(game.At("@selectedKitchenImage").image->picture, RoomPicture(kKitchens, 0));
            // The message names the currency that was short, so each button has its own text.
            EXPECT_EQ(Shown(game, "@errorMessage"),
                      test::MessageText(gems ? "HaveNotEnoughGem_LN" : "HaveNotEnoughMoney_LN"));
            EXPECT_EQ(recorder.unlocks, Unlocks{});
        }
    }
}

// Room 0 counts as chosen from the start without being sold: pressing it buys it.
TEST(RoomTest, TheFirstRoomChosenButNotSoldIsBoughtAtItsPrice) {
    UnlockRecorder recorder;  // outlives the game, whose screen reports to it
    // The room gets a price of 300, matching the money saved below, so that a payment can be seen.
    CustomGame game([](test::ContentFiles& files) { SetRoomField(files, kLivingRooms, 0, "_price", 300); });
    game.Store().SetFloat("money", 300);
    StartInShop(game, recorder);
    EXPECT_EQ(Shown(game, "%Room:LivingRoom0/BuyRoomButton/RoomPriceText"), test::MessageText("Selected_LN"));
    game.Click("%Room:LivingRoom0/BuyRoomButton");
    EXPECT_EQ(game.Manager().money, 0.0f);
    EXPECT_EQ(game.StoredString("isLivingRoom0Sold"), "YES");
    EXPECT_EQ(game.StoredInt("selectedLivingRoom"), 0);
    // The label reads the same before and after, so the payment and the sold mark are what show
    // that the press bought the room and did not merely choose it again.
    EXPECT_EQ(Shown(game, "%Room:LivingRoom0/BuyRoomButton/RoomPriceText"), test::MessageText("Selected_LN"));
    EXPECT_EQ(recorder.unlocks, Unlocks{"house_designer"});
}

// ---- bad saved values ----

TEST(PossessionsSavedStateTest, WrongOrUnknownSavedValuesLoadAsDefaults) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> save;
        const char* path;
        std::function<std::string(test::TestGame&)> expected;  // from the game without the saved value
    };
    // Two makers of expectations: `same` reads the label at the path from the untouched game,
    // `message` gives a fixed text. The path and the key are captured as pointers, which is enough
    // because they come from string literals.
    auto same = [](const char* path) { return [path](test::TestGame& fresh) { return Shown(fresh, path); }; };
    auto message = [](const char* key) { return [key](test::TestGame&) { return test::MessageText(key); }; };
    // The wrong values are of three sorts: a known key with a value of another type, a name or
    // number the content does not have, and a sold mark for a room that does not exist. In each
    // case the game has to start, and the label at `path` shows how the value was taken.
    const Case cases[] = {
        {"NoSuchHouse", [](KeyValueStore& s) { s.SetString("selectedHouse", "Nowhere Manor"); }, "@selectedHouseText",
         same("@selectedHouseText")},
        {"HouseAsAnInt", [](KeyValueStore& s) { s.SetInt("selectedHouse", 5); }, "@selectedHouseText",
         same("@selectedHouseText")},
        {"CarAsAFloat", [](KeyValueStore& s) { s.SetFloat("selectedCar", 1.5f); }, "@selectedCarText",
         same("@selectedCarText")},
        {"BoughtAsAnInt", [](KeyValueStore& s) { s.SetInt("Castle", 1); }, "%House:Castle/AssetName",
         same("%House:Castle/AssetName")},
        {"ChosenRoomAsAString", [](KeyValueStore& s) { s.SetString("selectedBedroom", "two"); },
         "%Room:Bedroom0/BuyRoomButton/RoomPriceText", message("Selected_LN")},
        {"SoldAsAnInt", [](KeyValueStore& s) { s.SetInt("isKitchen2Sold", 1); },
         "%Room:Kitchen2/BuyRoomButton/RoomPriceText", same("%Room:Kitchen2/BuyRoomButton/RoomPriceText")},
        {"SoldRoomTheContentHasNot", [](KeyValueStore& s) { s.SetString("isKitchen99Sold", "YES"); },
         "%Room:Kitchen2/BuyRoomButton/RoomPriceText", same("%Room:Kitchen2/BuyRoomButton/RoomPriceText")},
        // A number no row has: no room shows as chosen and the picture stays as laid out.
        {"ChosenRoomTheContentHasNot", [](KeyValueStore& s) { s.SetInt("selectedBedroom", 99); },
         "%Room:Bedroom0/BuyRoomButton/RoomPriceText",
         [](test::TestGame& fresh) { return fresh.Manager().MoneyFormat(RoomEntry(kBedrooms, 0)["_price"].get<float>()); }},
        {"ChosenRoomBelowZero", [](KeyValueStore& s) { s.SetInt("selectedKitchen", -1); },
         "%Room:Kitchen0/BuyRoomButton/RoomPriceText",
         [](test::TestGame& fresh) { return fresh.Manager().MoneyFormat(RoomEntry(kKitchens, 0)["_price"].get<float>()); }},
    };
    UnlockRecorder recorder;
    // One untouched game serves all the cases. It is only read from, so no case can colour what
    // the next one expects.
    CustomGame fresh(NoEdit);
    StartInShop(fresh, recorder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomGame game(NoEdit);
        // The spoiled value is saved before the start, since loading is what has to cope with it.
        c.save(game.Store());
        StartInShop(game, recorder);
        EXPECT_EQ(Shown(game, c.path), c.expected(fresh));
    }
}

// A saved choice of a room the content no longer has is left behind by the next choice.
TEST(PossessionsSavedStateTest, AChoiceOfAMissingRoomGivesWayToTheNext) {
    UnlockRecorder recorder;  // outlives the game, whose screen reports to it
    CustomGame game(NoEdit);
    game.Store().SetInt("selectedBedroom", 99);
    game.Store().SetString("isBedroom1Sold", "YES");
    StartInShop(game, recorder);
    // No room of the kind is shown as chosen, not even the first.
    EXPECT_NE(game.At("@selectedBedroomImage").image->picture, RoomPicture(kBedrooms, 0));
    // The unknown number must not be quietly read as room 0, so the first three rooms are all
    // checked for a stray "selected" label.
    for (int room = 0; room < 3; ++room) {
        EXPECT_NE(Shown(game, "%Room:Bedroom" + std::to_string(room) + "/BuyRoomButton/RoomPriceText"),
                  test::MessageText("Selected_LN"));
    }
    // Pressing a sold room replaces the saved 99 with 1, although no row was there to give up its
    // label.
    game.Click("%Room:Bedroom1/BuyRoomButton");
    EXPECT_EQ(game.StoredInt("selectedBedroom"), 1);
    EXPECT_EQ(Shown(game, "%Room:Bedroom1/BuyRoomButton/RoomPriceText"), test::MessageText("Selected_LN"));
    EXPECT_EQ(game.At("@selectedBedroomImage").image->picture, RoomPicture(kBedrooms, 1));
}

// ---- the top of the integer ranges ----

TEST(PossessionsRangeTest, PricesAndAmountsAtTheTopOfTheirRangesNeitherWrapNorCrash) {
    const std::string house = test::EntryNames(kHouse.catalogue).at(0);
    UnlockRecorder recorder;  // outlives the game, whose screen reports to it
    CustomGame game([&](test::ContentFiles& files) {
        // Three fields at their limits: a price of 2147483647, a raise of 255 and a room price of
        // 65535, which would turn negative if it were read as a signed 16-bit number.
        test::SetEntryField(files, kHouse.catalogue, house, "_price", INT32_MAX);
        test::SetEntryField(files, kHouse.catalogue, house, "_maxValue", 255);
        SetRoomField(files, kBedrooms, 1, "_price", 65535);
    });
    // Money is a float and may exceed any 32-bit signed integer. Turning it into an int to compare
    // it with the price would overflow here.
    game.Store().SetFloat("money", 3e9f);
    for (const char* bar : kBars) {
        // 32700 + 255 = 32955, which is past 32767 and would wrap to -32581 in a signed 16-bit
        // value. The purchase must stop at 32767.
        game.Store().SetInt(std::string("max_") + bar, 32700);
        game.Store().SetInt(bar, 32000);
    }
    StartInShop(game, recorder);
    // 65535 / 100 gives 655, the remaining 35 being dropped.
    EXPECT_EQ(Shown(game, "%Room:Bedroom1/BuyRoomButtonGem/RoomGemPriceText"), game.Manager().GemFormat(655));
    game.Click(RowOf(kHouse, house) + "/AssetBuyButtonCash");
    // As a float, 2147483647 becomes 2147483648. The expected rest is computed with the same
    // conversion, so it matches a purchase that converts the price in this way; it comes to
    // 852516352.
    EXPECT_EQ(game.Manager().money, 3e9f - static_cast<float>(INT32_MAX));
    for (const char* bar : kBars) {
        SCOPED_TRACE(bar);
        // The maximum stops at the top of its 16 bits; the value stays.
        EXPECT_EQ(game.NeedBar(bar)._maxValue, INT16_MAX);
        EXPECT_EQ(game.NeedBar(bar)._value, 32000);
    }
    // A room's top price is paid in full.
    game.Store().SetFloat("money", 65535);
    StartInShop(game, recorder);
    game.Click("%Room:Bedroom1/BuyRoomButton");
    EXPECT_EQ(game.Manager().money, 0.0f);
    EXPECT_EQ(game.StoredString("isBedroom1Sold"), "YES");
}

// ---- content that would break the saved game ----

struct ContentMistake {
    // Labels the case in failure output through PrintTo. The test itself does not use it.
    const char* name;
    std::function<void(test::ContentFiles&)> edit;
    const char* file;
    // Given as the entry is called after the edit, not before: the house renamed to "money" is
    // reported as "money", and the third bedroom given number 3 as "Bedroom3".
    std::string entry;
    const char* field;
    std::string other;  // what the problem must name besides the entry
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of ContentMistake. Without it a failing case would be printed as raw bytes.
void PrintTo(const ContentMistake& c, std::ostream* out) { *out << c.name; }

class PossessionsContentTest : public ::testing::TestWithParam<ContentMistake> {};

// Runs once for each mistake in the list at the end. File, entry and field are compared whole; the
// problem text need only contain `other`, the second party to the clash, so that the report points
// at both sides.
TEST_P(PossessionsContentTest, StopsTheLoadNamingBoth) {
    const ContentMistake& c = GetParam();
    CustomGame game(c.edit);
    const auto error = game.TryStart();
    // Ends the test when the load succeeds, because the lines below read the error.
    ASSERT_TRUE(error.has_value()) << "the content was taken";
    EXPECT_EQ(error->file, c.file) << error->Message();
    EXPECT_EQ(error->entry, c.entry) << error->Message();
    EXPECT_EQ(error->field, c.field) << error->Message();
    EXPECT_NE(error->problem.find(c.other), std::string::npos) << error->Message();
}

// Looks in the shipped catalogue, so the name stays the original one even after an edit has
// renamed the house.
std::string HouseNamed(int index) { return test::EntryNames(kHouse.catalogue).at(index); }

// Renames house #1 (the first checked is #0, so the clash is reported at house #1 or at the
// entry it clashes with, whichever the loader meets first).
std::function<void(test::ContentFiles&)> RenameHouse(std::string name) {
    // The new name is captured by value, because the edit is run long after RenameHouse has
    // returned.
    return [name](test::ContentFiles& files) { test::SetEntryField(files, kHouse.catalogue, HouseNamed(1), "_name", name); };
}

// Since a house is saved under its bare name, a name equal to another saved key would make two
// things share one value: buying a house called "money" would write "YES" over the player's money.
// The renames go through the kinds of keys in turn, among them a skill's level, a bar's maximum, a
// room's sold mark and the key of the current house. The room cases spoil the number and the kind
// that a room's name and saved keys are built from.
INSTANTIATE_TEST_SUITE_P(
    Cases, PossessionsContentTest,
    ::testing::Values(
        ContentMistake{"TwoHousesOfOneName", RenameHouse(HouseNamed(0)), kHouse.catalogue, HouseNamed(0), "_name",
                       "House \"" + HouseNamed(0) + "\""},
        ContentMistake{"AVehicleNamedLikeAHouse",
                       [](test::ContentFiles& files) {
                           // The edit is made to a vehicle, yet the error is expected at the house
                           // of that name in the houses' catalogue, with the vehicle named as the
                           // other side.
                           test::SetEntryField(files, kVehicle.catalogue, test::EntryNames(kVehicle.catalogue).front(), "_name", "Castle");
                       },
                       kHouse.catalogue, "Castle", "_name", "Vehicle \"Castle\""},
        ContentMistake{"TheMoneysKey", RenameHouse("money"), kHouse.catalogue, "money", "_name", "\"money\" (core's float)"},
        ContentMistake{"ASkillsLevel", RenameHouse("Cooking_value"), kHouse.catalogue, "Cooking_value", "_name",
                       "Skill \"Cooking\""},
        ContentMistake{"ABarsMaximum", RenameHouse("max_energy"), kHouse.catalogue, "max_energy", "_name",
                       "Bar \"energy\""},
        ContentMistake{"ASoldRoom", RenameHouse("isKitchen2Sold"), kHouse.catalogue, "isKitchen2Sold", "_name",
                       "Room \"Kitchen2\""},
        ContentMistake{"TheCurrentHousesKey", RenameHouse("selectedHouse"), kHouse.catalogue, "selectedHouse", "_name",
                       "\"selectedHouse\" (possessions's string)"},
        ContentMistake{"ARoomNumberNotItsPlace",
                       [](test::ContentFiles& files) { SetRoomField(files, kBedrooms, 2, "_index", 3); }, kBedrooms,
                       "Bedroom3", "_index", "child #2 of BedroomsParent"},
        ContentMistake{"AKitchenAmongTheBedrooms",
                       [](test::ContentFiles& files) { SetRoomField(files, kBedrooms, 1, "chooseType", "Kitchen"); },
                       kBedrooms, "Kitchen1", "chooseType", "KitchensParent"},
        ContentMistake{"NoSuchKindOfRoom",
                       [](test::ContentFiles& files) { SetRoomField(files, kBedrooms, 1, "chooseType", "Bathroom"); },
                       kBedrooms, "LivingRoom1", "chooseType", "\"Bathroom\""}));

TEST(PossessionsContentTest, ANameOfItsOwnLoads) {
    // The counterpart of the cases above: the same rename with a name nothing else uses must load,
    // so the check does not simply refuse every changed name.
    CustomGame game(RenameHouse("Lighthouse"));
    const auto error = game.TryStart();
    // The streamed message is evaluated only when the expectation fails, which is when there is an
    // error to read it from.
    EXPECT_FALSE(error.has_value()) << error->Message();
}

}  // namespace
}  // namespace lifelong
