// Random draws that stay put: a pet added to the content, or the pets listed in another order,
// leave the market's prices, every other pet's health and every person's relation as they were.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "business/MarketEntry.h"
#include "family/Person.h"
#include "family/Pet.h"

namespace lifelong {
namespace {

// Used both to read the original entries and to write the edited ones, so the two cannot point at
// different files.
const char* const kPets = "family/catalogue/pets.json";

// What the game drew in a minute of play, by the row it drew for.
std::map<std::string, std::string> DrawnInAMinute(const std::function<void(test::ContentFiles&)>& edit) {
    // The edit is applied to this game's own content, so two calls share nothing but what the
    // draws themselves repeat.
    test::CustomGame game(edit);
    game.Start();
    game.Wait(60);
    std::map<std::string, std::string> drawn;
    for (const Component* entry : game.GetScreen().ComponentsOfType("CompanyStock")) {
        // The cast is unchecked: the component types named in these two loops must derive from
        // MarketEntry.
        const auto& row = static_cast<const MarketEntry&>(*entry);
        std::string prices;
        // Prices are cut to whole numbers, so 12.9 is recorded as 12 and a difference below one
        // unit does not show.
        for (float price : row.RecentPrices()) prices += std::to_string(static_cast<int>(price)) + " ";
        // The prefix keeps a share, a coin, a pet and a person apart in the one map, even if two
        // of them have the same name.
        drawn["share " + row.ContentName()] = prices;
    }
    for (const Component* entry : game.GetScreen().ComponentsOfType("Cryptocurrency")) {
        const auto& row = static_cast<const MarketEntry&>(*entry);
        drawn["coin " + row.ContentName()] = std::to_string(row._value);
    }
    for (const Pet* pet : game.GetScreen().All<Pet>()) drawn["pet " + pet->ContentName()] = std::to_string(pet->Health());
    for (const Person* person : game.GetScreen().All<Person>()) {
        drawn["person " + person->ContentName()] = std::to_string(person->Relation());
    }
    return drawn;
}

TEST(DrawStreamsTest, AnotherPetOrAnotherOrderOfPetsMovesNoOtherDraw) {
    const std::map<std::string, std::string> shipped = DrawnInAMinute([](test::ContentFiles&) {});
    // Two empty maps would compare equal, so the baseline must hold a fair number of rows first.
    ASSERT_GT(shipped.size(), 10u);

    struct Change {
        const char* what;
        std::function<void(test::ContentFiles&)> edit;
    };
    const Change changes[] = {
        {"a pet added first",
         [](test::ContentFiles& files) {
             test::ContentJson entries = test::ShippedJson(kPets)["entries"];
             // The new pet copies the first one except for its name. Going in at the front, it
             // moves each existing pet one place down, which would shift draws made by position.
             test::ContentJson added = entries.front();
             added["_name"] = "Biscuit";
             entries.insert(entries.begin(), added);
             test::SetEntries(files, kPets, entries);
         }},
        {"the pets in the other order",
         [](test::ContentFiles& files) {
             test::ContentJson entries = test::ShippedJson(kPets)["entries"];
             std::reverse(entries.begin(), entries.end());
             test::SetEntries(files, kPets, entries);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        std::map<std::string, std::string> changed = DrawnInAMinute(change.edit);
        // The added pet has a draw of its own that the baseline lacks. Erasing a missing key does
        // nothing, so the reversed case passes through here unchanged.
        changed.erase("pet Biscuit");
        // Comparing whole maps also catches a row that appeared or vanished, not only a changed
        // value.
        EXPECT_EQ(changed, shipped);
    }
}

}  // namespace
}  // namespace lifelong
