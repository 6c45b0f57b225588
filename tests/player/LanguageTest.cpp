// The UI language: the device's language on the first run, the lookup of localised names,
// relabelling laid-out labels, and choosing and applying a language.
#include "player/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "core/GameManager.h"
#include "player/DynamicText.h"
#include "player/LanguageItem.h"

namespace lifelong {
namespace {

using test::RunnerGame;

TEST(LanguageTest, DeviceLanguagesWeDoNotSpeakGiveEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"Polish", "Polish"},    {"Portuguese", "Portuguese"}, {"Russian", "Russian"}, {"Spanish", "Spanish"},
        {"Turkish", "Turkish"},  {"English", "English"},       {"Romanian", "English"}, {"", "English"},
        {"turkish", "English"},  {"Turkish ", "English"},      {"TURKISH", "English"},
    };
    for (const auto& [device, stored] : cases) {
        EXPECT_EQ(LanguageManager::LanguageForDevice(device), stored) << "device \"" << device << "\"";
    }
}

TEST(LanguageTest, FirstRunStoresAndUsesTheDevicesLanguage) {
    struct Case {
        const char* device;
        const char* stored;
        const char* code;  // of the language the home tab speaks
    };
    const Case cases[] = {
        {"Polish", "Polish", "pl"},
        {"Spanish", "Spanish", "es"},
        {"turkish", "English", "en"},
        {"", "English", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        RunnerGame game(c.device);
        EXPECT_EQ(game.StoredString("systemLanguage"), c.stored);
        EXPECT_EQ(LanguageManager::choosedLanguage, c.stored);
        EXPECT_EQ(game.At("HomeTabLabel").Text(), test::UiText("tab_home", c.code));
    }
}

TEST(LanguageTest, StoredLanguageWinsOverTheDevices) {
    RunnerGame game("Turkish");
    game.Run("put systemLanguage string Russian");
    game.Reload();
    EXPECT_EQ(game.StoredString("systemLanguage"), "Russian");
    EXPECT_EQ(LanguageManager::choosedLanguage, "Russian");
    EXPECT_EQ(game.At("HomeTabLabel").Text(), test::UiText("tab_home", "ru"));
    game.Run("restart");
    EXPECT_EQ(game.StoredString("systemLanguage"), "Russian");
}

TEST(LanguageTest, PickByLanguageTakesExactNamesAndFallsBackOtherwise) {
    const std::string base = "Base", tr = "TR", pt = "PT", ru = "RU", pl = "PL", es = "ES";
    const std::pair<const char*, const std::string*> cases[] = {
        {"Turkish", &tr}, {"Portuguese", &pt}, {"Russian", &ru},   {"Polish", &pl},   {"Spanish", &es},
        {"English", &base}, {"German", &base}, {"", &base},        {"turkish", &base}, {"Spanish ", &base},
    };
    for (const auto& [language, expected] : cases) {
        EXPECT_EQ(PickByLanguage(language, base, tr, pt, ru, pl, es), *expected) << "language \"" << language << "\"";
    }
    // A missing translation is shown as missing, not replaced by the English name.
    const std::string empty;
    EXPECT_EQ(PickByLanguage("Turkish", base, empty, pt, ru, pl, es), "");
    EXPECT_EQ(PickByLanguage("Spanish", base, tr, pt, ru, pl, empty), "");
    EXPECT_EQ(PickByLanguage("English", empty, tr, pt, ru, pl, es), "");
}

TEST(LanguageTest, LabelKeepsItsTextInEnglishAndForUnknownLanguages) {
    RunnerGame game;
    SceneObject& label = game.At("HomeTabLabel");
    LanguageItem& item = *label.GetComponent<LanguageItem>();
    label.SetText("Custom");
    item.ChangeLanguage("English");
    EXPECT_EQ(label.Text(), "Custom");

    const std::string turkish = test::UiText("tab_home", "tr");
    item.ChangeLanguage("Turkish");
    EXPECT_EQ(label.Text(), turkish);
    for (const char* unknown : {"Klingon", "turkish", "", "Portuguese "}) {
        item.ChangeLanguage(unknown);
        EXPECT_EQ(label.Text(), turkish) << "language \"" << unknown << "\"";
    }
    item.ChangeLanguage("English");
    EXPECT_EQ(label.Text(), turkish);
    item.ChangeLanguage("Portuguese");
    EXPECT_EQ(label.Text(), test::UiText("tab_home", "pt"));
}

// The start panel's name box is the first thing a new player reads.
TEST(LanguageTest, NamePlaceholderIsShownInTheUiLanguage) {
    const std::string english = test::UiText("start_name_placeholder", "en");
    const std::pair<const char*, const char*> cases[] = {
        {"Turkish", "tr"}, {"Russian", "ru"}, {"Spanish", "es"}, {"English", "en"}, {"Klingon", "en"}};
    for (const auto& [device, code] : cases) {
        SCOPED_TRACE(device);
        RunnerGame game(device);
        const std::string expected = test::UiText("start_name_placeholder", code);
        if (std::string(code) != "en") {
            EXPECT_NE(expected, english);
        }
        EXPECT_EQ(game.At("@nameInput").input->placeholder, expected);
    }
}

TEST(LanguageTest, ChoosingALanguageTakesEffectAtOnceButStoresNothing) {
    RunnerGame game;
    game.Load();
    game.First<LanguageManager>().ChooseLanguage("Spanish");
    EXPECT_EQ(LanguageManager::choosedLanguage, "Spanish");
    EXPECT_EQ(game.Manager().Warning_LN.GetText(), test::MessageText("Warning_LN", "es"));
    EXPECT_EQ(game.StoredString("systemLanguage"), "English");
    EXPECT_FALSE(game.GetScreen().ReloadRequested());
    // Laid-out labels wait for the reload of Apply.
    EXPECT_EQ(game.At("HomeTabLabel").Text(), test::UiText("tab_home", "en"));
}

TEST(LanguageTest, SetLanguageStoresTheChoiceAndReloadsTheScreen) {
    RunnerGame game;
    game.Load();
    game.First<LanguageManager>().ChooseLanguage("Portuguese");
    game.First<LanguageManager>().SetLanguage();
    EXPECT_EQ(game.StoredString("systemLanguage"), "Portuguese");
    EXPECT_TRUE(game.GetScreen().ReloadRequested());
    game.Wait(0.05);
    EXPECT_EQ(game.Host().Reloads(), 1);
    EXPECT_EQ(game.At("HomeTabLabel").Text(), test::UiText("tab_home", "pt"));
    EXPECT_EQ(LanguageManager::choosedLanguage, "Portuguese");
}

TEST(LanguageTest, SetLanguageWithoutAChoiceDoesNothing) {
    RunnerGame game;
    game.Load();
    game.First<LanguageManager>().ChooseLanguage("");
    game.First<LanguageManager>().SetLanguage();
    EXPECT_EQ(game.StoredString("systemLanguage"), "English");
    EXPECT_FALSE(game.GetScreen().ReloadRequested());
    game.Wait(0.05);
    EXPECT_EQ(game.Host().Reloads(), 0);
}

}  // namespace
}  // namespace lifelong
