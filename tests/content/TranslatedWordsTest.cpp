// Every word a player reads comes from the text tables in the player's language: the pop-ups'
// fixed headers and messages, the switches, and counted words in each language's plural forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "business/FollowerPack.h"
#include "career/House.h"
#include "career/Vehicle.h"
#include "platform/Language.h"
#include "platform/PluralForm.h"

namespace lifelong {
namespace {

using test::RunnerGame;

// Names come from the catalogue by position, so the plays hold no person's name of their own. The
// index must lie inside the catalogue.
std::string PersonAt(std::size_t index) { return test::EntryNames("family/catalogue/people.json").at(index); }

// Both commands address the row by the person's name, so the name must match the catalogue entry
// exactly.
void OpenPerson(RunnerGame& game, const std::string& name) {
    game.Run("goto %Person:" + name);
    game.Run("click %Person:" + name);
}

// Sets up the save and opens the person before pressing, so a play needs only the button's name.
// The relation is saved under the same name that is opened, and the money and gems are there
// before the button is pressed.
void PressPersonButton(RunnerGame& game, const std::string& button) {
    const std::string name = PersonAt(2);
    game.Load({name + "_relation int 40", "money float 100000", "gem int 100"});
    OpenPerson(game, name);
    game.Run("click " + button);
}

// One thing a player does and the one label read after it. Where a pop-up's header and message are
// both checked, the same play has two rows.
struct Play {
    const char* what;
    // Receives a started game with nothing loaded yet, so each play calls Load itself, with the
    // saved values it needs.
    std::function<void(RunnerGame&)> play;
    const char* shown;  // the label read afterwards
    const char* key;    // the text it must show
};

// The table is built on the first call and kept for the whole run, so the returned reference stays
// valid. Its plays hold no state and can be run again for each language.
const std::vector<Play>& Plays() {
    static const std::vector<Play> plays = {
        {"a booster starts", [](RunnerGame& game) {
             game.Load({"gem int 1000"});
             game.Run("goto >XPBoosterActive");
             game.Run("click >XPBoosterActive");
         }, "@errorHeader", "XpBooster_LN"},
        {"a booster starts", [](RunnerGame& game) {
             game.Load({"gem int 1000"});
             game.Run("goto >XPBoosterActive");
             game.Run("click >XPBoosterActive");
         }, "@errorMessage", "XpBoosterActivated_LN"},
        {"a second booster while one runs", [](RunnerGame& game) {
             game.Load({"gem int 1000"});
             game.Run("goto >XPBoosterActive");
             game.Run("click >XPBoosterActive");
             // The pop-up from the first press is closed before the button is pressed again, and
             // the label is then read for the second press.
             game.Run("click //CloseButton");
             game.Run("click >XPBoosterActive");
         }, "@errorMessage", "XpBoosterRunning_LN"},
        {"a booster runs out", [](RunnerGame& game) {
             game.Load({"gem int 1000"});
             game.Run("goto >XPBoosterActive");
             game.Run("click >XPBoosterActive");
             // The booster has to end within these 42 seconds. The same label showed the
             // activation text just after the press, so reading the run-out text proves that it
             // was replaced.
             game.Wait(42);
         }, "@errorMessage", "XpBoosterRanOut_LN"},
        {"a break-up", [](RunnerGame& game) {
             const std::string partner = PersonAt(0);
             // The love and married keys both name the person opened next, so the break-up is with
             // the partner the save knows.
             game.Load({partner + "_relation int 80", "love string " + partner, "married string " + partner});
             OpenPerson(game, partner);
             game.Run("click BreakUpButton");
         }, "@errorHeader", "BadNew_LN"},
        {"a gift", [](RunnerGame& game) { PressPersonButton(game, "ChocolatesButton"); }, "@errorHeader", "Gift_LN"},
        {"a fight", [](RunnerGame& game) { PressPersonButton(game, "FightButton"); }, "@errorHeader", "BadFriends_LN"},
        {"a sale", [](RunnerGame& game) {
             game.Load({"companyName string Acme"});
             game.Run("goto SellProductsButton");
             game.Run("click SellProductsButton");
         }, "@errorMessage", "ProductsSold_LN"},
        {"the sound switch", [](RunnerGame& game) { game.Load(); }, "//SoundSwitch/SoundText", "On_LN"},
        {"the sound switched off", [](RunnerGame& game) {
             // Nothing is saved for the sound, and the row above shows that such a game starts
             // with it on. A single click therefore has to end at off.
             game.Load();
             game.Run("goto //SoundSwitch");
             game.Run("click //SoundSwitch");
         }, "//SoundSwitch/SoundText", "Off_LN"},
        {"the music off at the start", [](RunnerGame& game) { game.Load({"music int 0"}); }, "//MusicSwitch/MusicText",
         "Off_LN"},
    };
    return plays;
}

TEST(TranslatedWordsTest, EveryFixedWordIsInThePlayersLanguage) {
    for (const LanguageRow& language : kLanguages) {
        for (const Play& play : Plays()) {
            // One assertion serves every pair of language and play, so the trace is what tells a
            // failing pair apart.
            SCOPED_TRACE(std::string(language.name) + ": " + play.what);
            // A new game for each pair keeps the save, the running booster and the open pop-up of
            // one play out of the next.
            RunnerGame game{std::string(language.name)};
            play.play(game);
            // The language's name starts the game, while its code picks the expected text from the
            // tables. Both come from the same row, so they cannot drift apart.
            EXPECT_EQ(game.At(play.shown).Text(), test::MessageText(play.key, std::string(language.code)));
        }
    }
}

// "250 подписчиков", not "250 подписчики": a pack's caption, a bought pack's message and the
// account's caption take the form their number asks for.
TEST(TranslatedWordsTest, CountedWordsAgreeWithTheirNumber) {
    for (const LanguageRow& language : kLanguages) {
        const std::string code(language.code);
        for (const std::string& pack : test::EntryNames("business/catalogue/followerpacks.json")) {
            SCOPED_TRACE(std::string(language.name) + ": " + pack);
            // Each pack is bought in its own game. In a shared one the followers would add up, and
            // the account's caption would have to agree with the sum instead of this pack's
            // amount.
            RunnerGame game{std::string(language.name)};
            game.Load({"gem int 1000"});
            // The amount is read from the component and not from the caption, because the caption
            // is what is being checked.
            const int amount = game.At("%FollowerPack:" + pack).GetComponent<FollowerPack>()->_amount;
            // The form depends on the language as well as the number: 250 takes the "many" form in
            // Russian but "other" in English.
            const std::string form(NameOf(PluralFormOf(language.language, amount)));
            EXPECT_EQ(game.At("%FollowerPack:" + pack + "/FollowerPackText/FollowerPackCaption").Text(),
                      test::CountedMessageText("FollowersCaption_LN", code, form));
            game.Run("goto %FollowerPack:" + pack + "/FollowerButton");
            game.Run("click %FollowerPack:" + pack + "/FollowerButton");
            std::string gained = test::CountedMessageText("FollowersGained_LN", code, form);
            // The three characters of {0} give way to the amount as the pack itself displays it,
            // so the message must write the number the same way. A text without {0} would make
            // replace throw and fail the test.
            gained.replace(gained.find("{0}"), 3, game.At("%FollowerPack:" + pack + "/FollowerPackText/FollowerAmount").Text());
            EXPECT_EQ(game.At("@errorMessage").Text(), test::MessageText("YouBought_LN", code) + " " + gained);
            // The account's caption is expected in the form of the pack's amount, as this purchase
            // is the only one made in this game.
            EXPECT_EQ(game.At("FollowersCaption").Text(), test::CountedMessageText("FollowersCaption_LN", code, form));
        }
    }
}

// "+10 max bars" on a house or a vehicle, in the player's language.
TEST(TranslatedWordsTest, WhatAPossessionAddsIsInThePlayersLanguage) {
    for (const LanguageRow& language : kLanguages) {
        SCOPED_TRACE(language.name);
        RunnerGame game{std::string(language.name)};
        game.Load();
        // Houses and vehicles are collected as their common base, so one loop checks both. The
        // pointers belong to the screen and are valid while this game lives.
        std::vector<const Asset*> assets;
        for (const House* house : game.GetScreen().All<House>()) assets.push_back(house);
        for (const Vehicle* vehicle : game.GetScreen().All<Vehicle>()) assets.push_back(vehicle);
        // Without this the loop below could pass by having nothing to check.
        ASSERT_FALSE(assets.empty());
        for (const Asset* asset : assets) {
            const std::string form(NameOf(PluralFormOf(language.language, asset->_maxValue)));
            std::string words = test::CountedMessageText("MaxBars_LN", std::string(language.code), form);
            // The number goes in as plain digits with no grouping: a _maxValue of 10 turns {0}
            // into 10.
            words.replace(words.find("{0}"), 3, std::to_string(asset->_maxValue));
            EXPECT_EQ(asset->Object().FindDescendant("AssetMaxValue")->Text(), words) << asset->_name;
        }
    }
}

// A counted text needs each form its language counts with, and no other; the load stops naming
// the file, the text and the form.
TEST(TranslatedWordsTest, ACountedTextWithoutItsFormsStopsTheLoad) {
    // Each case spoils one text in one way and names the error that the load must report for it.
    struct Case {
        const char* what;
        // Gets only the entry of the one text, keyed by language code, not the whole file.
        std::function<void(test::ContentJson&)> spoil;
        // The language code alone when the language's whole value is wrong, or the code, a dot and
        // the form when a single form is.
        const char* field;
        const char* problem;
    };
    // An empty form counts as missing, and a form too many is an error of its own. A plain string
    // in place of the forms and a language left out give the same problem, reported on the
    // language.
    const Case cases[] = {
        {"a Russian form missing", [](test::ContentJson& t) { t["ru"].erase("few"); }, "ru.few", "text missing in this form"},
        {"an empty form", [](test::ContentJson& t) { t["pl"]["many"] = ""; }, "pl.many", "text missing in this form"},
        {"a form English has not", [](test::ContentJson& t) { t["en"]["few"] = "followers"; }, "en.few",
         "not a plural form of this language"},
        {"a language without forms", [](test::ContentJson& t) { t["tr"] = "takipçi"; }, "tr",
         "expected the plural forms of this language"},
        {"a language missing", [](test::ContentJson& t) { t.erase("es"); }, "es", "expected the plural forms of this language"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CustomGame game([&](test::ContentFiles& files) {
            // This is a copy of the entry, so spoiling it changes nothing until SetTexts writes it
            // back into the files.
            test::ContentJson texts = test::ContentJson::parse(files.at("business/texts.json"))["FollowersCaption_LN"];
            c.spoil(texts);
            test::SetTexts(files, "FollowersCaption_LN", texts);
        });
        const std::optional<ContentError> error = game.TryStart();
        // The checks below read through the optional, which is only allowed when it holds an
        // error, so the test stops here otherwise.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->file, "business/texts.json") << error->Message();
        EXPECT_EQ(error->entry, "FollowersCaption_LN") << error->Message();
        EXPECT_EQ(error->field, c.field) << error->Message();
        EXPECT_EQ(error->problem, c.problem) << error->Message();
    }
}

}  // namespace
}  // namespace lifelong
