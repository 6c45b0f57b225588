// Pets: what each care action gives (health kept within the slider's range, happiness within its
// bar), the vet's threshold and price, adoption and rehoming with the buttons they switch, the
// health loss of a pet adopted at start-up only, whatever the store holds under a pet's key, and
// content that would confuse the saved health.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/Popup.h"
#include "core/GameManager.h"
#include "family/Pet.h"
#include "platform/SceneObject.h"
#include "core/Bar.h"
#include "family/PetsController.h"

namespace lifelong {
namespace {

using test::CustomGame;
using test::RunnerGame;
using Sounds = std::vector<std::string>;

constexpr const char* kPets = "family/catalogue/pets.json";

std::string PetAt(std::size_t index) { return test::EntryNames(kPets).at(index); }
std::string Row(const std::string& name) { return "%Pet:" + name; }
std::string HealthKey(const std::string& name) { return name + "_slider"; }

// The shipped names are plain letters.
std::string Capitals(std::string name) {
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

Pet& PetNamed(test::TestGame& game, const std::string& name) { return *game.At(Row(name)).GetComponent<Pet>(); }

using test::Popup;
using test::Shown;

// A saved game with these pet healths (an adopted pet each) and other keys, loaded, with the
// pets section open and the sounds so far forgotten.
void LoadPets(RunnerGame& game, const std::vector<std::pair<std::string, float>>& healths,
              const std::vector<std::pair<std::string, int>>& ints = {}) {
    for (const auto& [name, health] : healths) game.Store().SetFloat(HealthKey(name), health);
    for (const auto& [key, value] : ints) game.Store().SetInt(key, value);
    game.Load();
    game.Manager().OpenPanel(&game.At("FamilyPanel"));
    game.Click("PetsSectionButton");
    game.Sounds();
}

// Selects the pet as a player does: back to the list if a pet is shown, then the entry.
Pet& Select(test::TestGame& game, const std::string& name) {
    if (game.At("@petInfo").ActiveSelf()) game.Click("PetBackButton");
    game.Click(Row(name));
    return PetNamed(game, name);
}

// The entry, the selected view (when the pet is shown) and the store agree on the health.
void ExpectHealth(test::TestGame& game, const std::string& name, float health, bool selected = true) {
    EXPECT_EQ(PetNamed(game, name).Health(), health);
    EXPECT_EQ(game.At(Row(name) + "/PetSlider").slider->value, health);
    EXPECT_EQ(game.StoredFloat(HealthKey(name)), health);
    if (selected) {
        EXPECT_EQ(game.At("@selectedPetSlider").slider->value, health);
    }
}

void ExpectAdoptedView(test::TestGame& game, bool adopted) {
    EXPECT_EQ(game.At("@adoptButton").ActiveSelf(), !adopted);
    for (SceneObject* button : game.First<PetsController>().petButtons) EXPECT_EQ(button->button->interactable, adopted) << button->Name();
}

// ---- Care ----

TEST(PetCareTest, EachActionRaisesHealthAndHappinessWithinTheirRanges) {
    struct Case {
        const char* button;
        float health;
        int happiness;
        float expectedHealth;
        int expectedHappiness;
        const char* message;
        bool nameHeader;  // else Great_LN
    };
    const Case cases[] = {
        {"BathPetButton", 40, 50, 45, 50, "PlayedPet_LN", true},
        {"BathPetButton", 97, 50, 100, 50, "PlayedPet_LN", true},       // stops at the slider's top
        {"PlayWithPetButton", 40, 50, 50, 55, "PlayedPet_LN", true},
        {"PlayWithPetButton", 95.5f, 98, 100, 100, "PlayedPet_LN", true},  // both stop at the top
        {"FeedPetButton", 0, 50, 1, 51, "FedPet_LN", false},
        {"FeedPetButton", 100, 100, 100, 100, "FedPet_LN", false},
    };
    const std::string name = PetAt(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.health));
        RunnerGame game;
        LoadPets(game, {{name, c.health}}, {{"happiness", c.happiness}});
        const float money = game.Manager().money;
        Select(game, name);
        game.Sounds();
        game.Click(c.button);
        ExpectHealth(game, name, c.expectedHealth);
        EXPECT_EQ(game.NeedBar("happiness")._value, c.expectedHappiness);
        EXPECT_EQ(game.StoredInt("happiness"), c.expectedHappiness);
        const Shown shown = Popup(game);
        EXPECT_EQ(shown.message, test::MessageText(c.message));
        EXPECT_EQ(shown.header, c.nameHeader ? Capitals(name) : test::MessageText("Great_LN"));
        EXPECT_EQ(shown.colour, game.Manager().green);
        EXPECT_EQ(game.Sounds(), (Sounds{"effects good"}));
        EXPECT_EQ(game.Manager().money, money);
        EXPECT_EQ(game.Manager().xp, 0);  // no pet action grants experience
    }
}

// The header is the name in capitals of the game's language: Turkish capitals i as İ.
TEST(PetCareTest, TheHeaderIsTheNameInCapitalsOfTheLanguage) {
    CustomGame game([](test::ContentFiles& files) { test::SetEntryField(files, kPets, PetAt(0), "_name", "Tiki"); },
                    "Turkish");
    game.Store().SetFloat(HealthKey("Tiki"), 50);
    game.Start();
    game.Wait(3);
    game.Manager().OpenPanel(&game.At("FamilyPanel"));
    game.Click("PetsSectionButton");
    Select(game, "Tiki");
    game.Click("BathPetButton");
    EXPECT_EQ(Popup(game).header, "TİKİ");
    EXPECT_EQ(Popup(game).message, test::MessageText("PlayedPet_LN", "tr"));
}

TEST(PetCareTest, TheVetHealsOnlyBelowThirtyForItsPrice) {
    struct Case {
        float health;
        float money;
        float expectedHealth;
        float expectedMoney;
        const char* message;
        const char* header;  // none: a warning
        bool green;
    };
    const float price = Pet::kVetPrice;
    const Case cases[] = {
        {29, 150, 49, 150 - price, "PetHealed_LN", "Great_LN", false},
        {29, price, 49, 0, "PetHealed_LN", "Great_LN", false},           // exactly the price is enough
        {0, 500, 20, 500 - price, "PetHealed_LN", "Great_LN", false},
        {29.5f, 500, 49.5f, 500 - price, "PetHealed_LN", "Great_LN", false},
        {30, 500, 30, 500, "PetMaxHealth_LN", "Great_LN", true},         // nothing paid at 30
        {90, 500, 90, 500, "PetMaxHealth_LN", "Great_LN", true},
        {29, price - 1, 29, price - 1, "HaveNotEnoughMoney_LN", nullptr, false},
    };
    const std::string name = PetAt(2);
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health) + ", money " + std::to_string(c.money));
        RunnerGame game;
        LoadPets(game, {{name, c.health}});
        game.Manager().SetMoney(c.money);
        Select(game, name);
        game.Sounds();
        game.Click("VetButton");
        ExpectHealth(game, name, c.expectedHealth);
        EXPECT_EQ(game.Manager().money, c.expectedMoney);
        EXPECT_EQ(game.StoredFloat("money"), c.expectedMoney);
        const Shown shown = Popup(game);
        EXPECT_EQ(shown.message, test::MessageText(c.message));
        EXPECT_EQ(shown.header, test::MessageText(c.header ? c.header : "Warning_LN"));
        EXPECT_EQ(shown.colour, c.green ? game.Manager().green : game.Manager().yellow);
        EXPECT_EQ(game.Sounds(), (Sounds{c.green ? "effects good" : "effects bad"}));
    }
}

TEST(PetCareTest, TheVetButtonShowsWhatTheVetCharges) {
    RunnerGame game;
    LoadPets(game, {});
    EXPECT_EQ(game.At("VetPrice").Text(), game.Manager().MoneyFormat(Pet::kVetPrice));
}

// A care action never saves the health of a pet nobody adopted: that key alone would adopt it.
TEST(PetCareTest, CareForAPetNotAdoptedChangesNothing) {
    const std::string name = PetAt(0);
    RunnerGame game;
    LoadPets(game, {}, {{"happiness", 50}});
    game.Manager().SetMoney(1000);
    Pet& pet = Select(game, name);
    const float health = pet.Health();
    ExpectAdoptedView(game, false);
    for (void (PetsController::*care)() : {&PetsController::BathPet, &PetsController::PlayWithPet,
                                           &PetsController::FeedYourPet, &PetsController::Vet}) {
        (game.First<PetsController>().*care)();
    }
    EXPECT_EQ(pet.Health(), health);
    EXPECT_FALSE(game.Store().HasKey(HealthKey(name)));
    EXPECT_EQ(game.NeedBar("happiness")._value, 50);
    EXPECT_EQ(game.Manager().money, 1000);
}

// ---- Adoption ----

TEST(AdoptionTest, AdoptingSavesTheHealthShownAndRehomingForgetsIt) {
    const std::string name = PetAt(3);
    const std::string other = PetAt(4);
    RunnerGame game;
    LoadPets(game, {{other, 60}});
    Pet& pet = Select(game, name);
    ExpectAdoptedView(game, false);
    const float health = pet.Health();
    EXPECT_GE(health, 1);
    EXPECT_LE(health, 89);
    EXPECT_EQ(game.At("@selectedPetText").Text(), name);
    EXPECT_EQ(game.At("@selectedPetImage").image->picture, std::string(test::ShippedEntry(kPets, name)["_sprite"]));
    game.Sounds();
    game.First<PetsController>().Adopt();  // what the completed video of the adopt button grants
    EXPECT_EQ(game.Sounds(), (Sounds{"effects click"}));
    EXPECT_TRUE(pet.isAdopt);
    ExpectHealth(game, name, health);
    ExpectAdoptedView(game, true);

    // Another pet shown switches the view to its own state, and back.
    Select(game, other);
    ExpectAdoptedView(game, true);
    game.Click("RehomePetButton");
    EXPECT_FALSE(game.Store().HasKey(HealthKey(other)));
    ExpectAdoptedView(game, false);
    Select(game, name);
    ExpectAdoptedView(game, true);

    // After a restart: the one adopted stays, the one rehomed draws a health of a pet never adopted.
    game.Reload();
    game.Wait(3);
    EXPECT_TRUE(PetNamed(game, name).isAdopt);
    EXPECT_EQ(PetNamed(game, name).Health(), health);
    EXPECT_FALSE(PetNamed(game, other).isAdopt);
    EXPECT_FALSE(game.Store().HasKey(HealthKey(other)));
    EXPECT_GE(PetNamed(game, other).Health(), 1);
    EXPECT_LE(PetNamed(game, other).Health(), 89);
}

TEST(AdoptionTest, APetNeverAdoptedDrawsANewHealthAtEachStart) {
    RunnerGame game;
    LoadPets(game, {});
    std::vector<float> first;
    for (const std::string& name : test::EntryNames(kPets)) first.push_back(PetNamed(game, name).Health());
    game.Reload();
    game.Wait(3);
    std::vector<float> second;
    for (const std::string& name : test::EntryNames(kPets)) {
        const Pet& pet = PetNamed(game, name);
        second.push_back(pet.Health());
        EXPECT_FALSE(pet.isAdopt);
        EXPECT_FALSE(game.Store().HasKey(HealthKey(name)));
        EXPECT_EQ(second.back(), std::floor(second.back()));
        EXPECT_GE(second.back(), 1);
        EXPECT_LE(second.back(), 89);
    }
    EXPECT_NE(first, second);
}

// ---- The health over time ----

TEST(HealthLossTest, APetAdoptedAtStartLosesOneToNineEveryTenSecondsDownToNothing) {
    const std::string adopted = PetAt(0);
    const std::string later = PetAt(1);
    RunnerGame game;
    LoadPets(game, {{adopted, 10}});
    Select(game, later);
    game.First<PetsController>().Adopt();  // adopted after the start: it keeps its health until the next one
    const float laterHealth = PetNamed(game, later).Health();
    // The pets load 2 s into the game and the clock is at 3 s: the first loss is at 12 s.
    game.Wait(8.9);
    float before = 10;
    bool reachedNothing = false;
    for (int loss = 0; loss < 12; ++loss) {
        SCOPED_TRACE("loss " + std::to_string(loss + 1));
        EXPECT_EQ(PetNamed(game, adopted).Health(), before);
        game.Wait(0.2);
        const float after = PetNamed(game, adopted).Health();
        if (before > 0) {
            EXPECT_GE(before - after, 1);
            EXPECT_LE(before - after, 9);
        }
        EXPECT_GE(after, 0);
        ExpectHealth(game, adopted, after, false);
        reachedNothing = reachedNothing || after == 0;
        game.Wait(9.8);
        before = after;
    }
    EXPECT_TRUE(reachedNothing);  // twelve losses of 1 at least from 10 go past the bottom, which holds
    EXPECT_EQ(PetNamed(game, later).Health(), laterHealth);

    game.Reload();
    game.Wait(3);
    EXPECT_EQ(PetNamed(game, later).Health(), laterHealth);
    game.Wait(9.2);
    EXPECT_LT(PetNamed(game, later).Health(), laterHealth);
}

TEST(HealthLossTest, TheLossDoesNotRefreshTheSelectedViewAndStopsWhenRehomed) {
    const std::string name = PetAt(2);
    RunnerGame game;
    LoadPets(game, {{name, 80}});
    Select(game, name);
    game.Wait(10);
    const float lost = PetNamed(game, name).Health();
    EXPECT_LT(lost, 80);
    EXPECT_EQ(game.At("@selectedPetSlider").slider->value, 80);
    game.Click("FeedPetButton");  // the next action shows the health it made
    EXPECT_EQ(game.At("@selectedPetSlider").slider->value, lost + 1);

    game.Click("RehomePetButton");
    const float rehomed = PetNamed(game, name).Health();
    game.Wait(60);
    EXPECT_EQ(PetNamed(game, name).Health(), rehomed);
    EXPECT_FALSE(game.Store().HasKey(HealthKey(name)));
}

// ---- Saved healths ----

TEST(SavedHealthTest, WhateverTheStoreHoldsTheHealthIsWithinItsRange) {
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&, const std::string&)> put;
        bool adopted;
        std::optional<float> health;  // none: drawn in [1, 90)
    };
    const Case cases[] = {
        {"never adopted", [](KeyValueStore&, const std::string&) {}, false, std::nullopt},
        {"a health", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, 42.5f); }, true, 42.5f},
        {"above the top", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, 150); }, true, 100},
        {"infinite", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, std::numeric_limits<float>::infinity()); },
         true, 100},
        {"below nothing", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, -5); }, true, 0},
        {"not a number",
         [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, std::numeric_limits<float>::quiet_NaN()); }, true,
         std::nullopt},
        {"a whole number", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 50); }, true, std::nullopt},
        {"a text", [](KeyValueStore& s, const std::string& k) { s.SetString(k, "healthy"); }, true, std::nullopt},
    };
    const std::string name = PetAt(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        c.put(game.Store(), HealthKey(name));
        LoadPets(game, {});
        const Pet& pet = PetNamed(game, name);
        EXPECT_EQ(pet.isAdopt, c.adopted);
        if (c.health) {
            EXPECT_EQ(pet.Health(), *c.health);
        } else {
            EXPECT_GE(pet.Health(), 1);
            EXPECT_LE(pet.Health(), 89);
        }
        EXPECT_EQ(game.At(Row(name) + "/PetSlider").slider->value, pet.Health());
        EXPECT_EQ(game.Store().HasKey(HealthKey(name)), c.adopted);
        if (!c.adopted) continue;
        Select(game, name);
        ExpectAdoptedView(game, true);
        game.Click("BathPetButton");  // the first write saves what is shown
        ExpectHealth(game, name, std::min(pet.Health(), 100.f));
    }
}

// ---- Content ----

TEST(PetsContentTest, MistakesThatWouldConfuseTheSavedHealthStopTheLoad) {
    struct Case {
        const char* what;
        std::function<void(test::ContentFiles&)> edit;
        const char* field;
    };
    const Case cases[] = {
        {"two pets of one name",
         [](test::ContentFiles& f) { test::SetEntryField(f, kPets, PetAt(1), "_name", PetAt(0)); }, "_name"},
        {"a health slider with no range",
         [](test::ContentFiles& f) {
             test::EditLayout(f, test::NamedObject("PetSlider"), [](test::ContentJson& s) { s["slider"]["max"] = 0; });
         },
         "PetSlider"},
        {"an entry that cannot be clicked",
         [](test::ContentFiles& f) {
             test::EditLayout(f, test::NamedObject("PetRow"), [](test::ContentJson& row) { row.erase("button"); });
         },
         "button"},
        {"a care button that is not a button",
         [](test::ContentFiles& f) {
             test::EditLayout(f, test::ComponentOfType("GameManager"), [](test::ContentJson& gm) {
                 gm["petButtons"] = test::ContentJson::array({"BathPetButton", "PetActions"});
             });
         },
         "petButtons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomGame game(c.edit);
        const auto error = game.TryStart();
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->field.find(c.field), std::string::npos) << error->Message();
    }
}

}  // namespace
}  // namespace lifelong
