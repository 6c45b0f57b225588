// The UI language: the device's language on the first run, the lookup of localised names,
// relabelling laid-out labels, and choosing and applying a language.
#include "player/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "core/GameManager.h"
#include "platform/DynamicText.h"
#include "platform/Language.h"
#include "player/LanguageItem.h"

namespace lifelong {
namespace {

using test::RunnerGame;

TEST(LanguageTest, DeviceLanguagesWeDoNotSpeakGiveEnglish) {
    // Pairs of the device's name for its language and the name to expect. The match is exact:
    // "turkish", "TURKISH" and "Turkish " with its space give English just as Romanian does.
    const std::pair<const char*, const char*> cases[] = {
        {"Polish", "Polish"},    {"Portuguese", "Portuguese"}, {"Russian", "Russian"}, {"Spanish", "Spanish"},
        {"Turkish", "Turkish"},  {"English", "English"},       {"Romanian", "English"}, {"", "English"},
        {"turkish", "English"},  {"Turkish ", "English"},      {"TURKISH", "English"},
    };
    for (const auto& [device, stored] : cases) {
        EXPECT_EQ(NameOf(LanguageNamed(device)), stored) << "device \"" << device << "\"";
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
        // A new game for each case, since only a first start, with no language saved, asks the
        // device.
        RunnerGame game(c.device);
        // For "turkish" this is "English": the language chosen is stored, not the name the device
        // gave.
        EXPECT_EQ(game.StoredString("systemLanguage"), c.stored);
        EXPECT_EQ(NameOf(game.First<LanguageManager>().choosedLanguage()), c.stored);
        EXPECT_EQ(game.At("HomeTabLabel").Text(), test::UiText("tab_home", c.code));
    }
}

TEST(LanguageTest, StoredLanguageWinsOverTheDevices) {
    RunnerGame game("Turkish");
    // The first start has already stored Turkish; this overwrites it. If the reload asked the
    // device again, Turkish would return.
    game.Run("put systemLanguage string Russian");
    game.Reload();
    EXPECT_EQ(game.StoredString("systemLanguage"), "Russian");
    EXPECT_EQ(game.First<LanguageManager>().choosedLanguage(), Language::Russian);
    EXPECT_EQ(game.At("HomeTabLabel").Text(), test::UiText("tab_home", "ru"));
    // A restart must keep the choice as well.
    game.Run("restart");
    EXPECT_EQ(game.StoredString("systemLanguage"), "Russian");
}

// Saved names and text codes are matched exactly: a name we do not speak is no language.
TEST(LanguageTest, EveryLanguageIsFoundByItsOwnNameAndCodeOnly) {
    for (const LanguageRow& row : kLanguages) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindLanguageNamed(row.name), row.language);
        EXPECT_EQ(FindLanguageCoded(row.code), row.language);
    }
    // "tr" is a good code but no name. These finders answer with nothing for an unknown text,
    // where LanguageNamed falls back to English.
    for (const char* unknown : {"German", "", "turkish", "Spanish ", "tr", "English\n"}) {
        EXPECT_EQ(FindLanguageNamed(unknown), std::nullopt) << "name \"" << unknown << "\"";
    }
    // The other way round, "Turkish" is a good name but no code, and a region as in "es-ES" is not
    // cut off to find "es".
    for (const char* unknown : {"de", "", "TR", "Turkish", "es-ES"}) {
        EXPECT_EQ(FindLanguageCoded(unknown), std::nullopt) << "code \"" << unknown << "\"";
    }
}

TEST(LanguageTest, TextAnswersInTheLanguageItFollows) {
    DynamicText text;
    for (const LanguageRow& row : kLanguages) text.Set(row.language, std::string(row.code) + " text");
    EXPECT_EQ(text.GetText(), "en text");  // before it follows a game
    Language current = Language::Russian;
    // The text keeps the pointer and looks through it at each GetText, which is why the changes to
    // current below take effect without another Follow. The variable therefore has to outlive the
    // use of the text.
    text.Follow(&current);
    EXPECT_EQ(text.GetText(), "ru text");
    for (const LanguageRow& row : kLanguages) {
        current = row.language;
        EXPECT_EQ(text.GetText(), std::string(row.code) + " text") << row.name;
        EXPECT_EQ(text.In(row.language), std::string(row.code) + " text") << row.name;
    }
}

TEST(LanguageTest, CatalogueNamesTakeTheirEnglishFromTheEntry) {
    Translations names;
    // English gets a name here too, "en name", so that the checks can show Pick passing it over
    // for the entry's own.
    for (const LanguageRow& row : kLanguages) names.Set(row.language, std::string(row.code) + " name");
    const std::string base = "Base";
    EXPECT_EQ(names.Pick(Language::English, base), "Base");
    for (const LanguageRow& row : kLanguages) {
        if (row.language == Language::English) continue;
        EXPECT_EQ(names.Pick(row.language, base), std::string(row.code) + " name") << row.name;
    }
    // A missing translation is shown as missing, not replaced by the English name.
    names.Set(Language::Turkish, "");
    EXPECT_EQ(names.Pick(Language::Turkish, base), "");
    // Even an empty entry name is given as it is, not replaced by "en name".
    EXPECT_EQ(names.Pick(Language::English, ""), "");
}

// Each game keeps its language in its own services: nothing of one leaks into another.
TEST(LanguageTest, TwoGamesSpeakTheirOwnLanguages) {
    // Both games are alive before either is checked. A language shared between them would show in
    // the Turkish one, because the Spanish one started later.
    RunnerGame turkish("Turkish");
    RunnerGame spanish("Spanish");
    turkish.Load();
    spanish.Load();
    EXPECT_EQ(turkish.Manager().Warning_LN.GetText(), "Uyarı");
    EXPECT_EQ(spanish.Manager().Warning_LN.GetText(), "Atención");
    EXPECT_EQ(turkish.At("HomeTabLabel").Text(), test::UiText("tab_home", "tr"));
    // A third game, started while the others run, must not pick up their languages either.
    RunnerGame english;
    EXPECT_EQ(english.At("HomeTabLabel").Text(), "Home");
    EXPECT_EQ(english.Manager().Warning_LN.GetText(), "Warning");
}

TEST(LanguageTest, LabelKeepsItsTextInEnglish) {
    RunnerGame game;
    SceneObject& label = game.At("HomeTabLabel");
    LanguageItem& item = *label.GetComponent<LanguageItem>();
    // A text found in no translation, so the check can tell a label left alone from one set to
    // "Home" again.
    label.SetText("Custom");
    item.ChangeLanguage(Language::English);
    EXPECT_EQ(label.Text(), "Custom");

    const std::string turkish = test::UiText("tab_home", "tr");
    item.ChangeLanguage(Language::Turkish);
    EXPECT_EQ(label.Text(), turkish);
    // Changing to English leaves the label as it stands, here still Turkish. The English text
    // comes back only when the screen is laid out again, so a switch to English needs a reload.
    item.ChangeLanguage(Language::English);
    EXPECT_EQ(label.Text(), turkish);
    item.ChangeLanguage(Language::Portuguese);
    EXPECT_EQ(label.Text(), test::UiText("tab_home", "pt"));
}

// A saved name we do not speak (a save from elsewhere, a hand edit) shows the game in English
// and stays saved as it is.
TEST(LanguageTest, UnknownSavedOrChosenNamesShowEnglish) {
    for (const char* unknown : {"Klingon", "turkish", "Portuguese "}) {
        SCOPED_TRACE(unknown);
        // A Turkish device, so that English on the screen can come neither from the device nor
        // from the first start.
        RunnerGame game("Turkish");
        // Written straight to the store, because the first start itself saves only names the game
        // speaks.
        game.Store().SetString("systemLanguage", unknown);
        game.Reload();
        EXPECT_EQ(game.First<LanguageManager>().choosedLanguage(), Language::English);
        EXPECT_EQ(game.At("HomeTabLabel").Text(), "Home");
        EXPECT_EQ(game.Manager().Warning_LN.GetText(), "Warning");
        EXPECT_EQ(game.StoredString("systemLanguage"), unknown);

        // Russian first, so that the English warning below is a real change and not what was there
        // before.
        game.First<LanguageManager>().ChooseLanguage("Russian");
        game.First<LanguageManager>().ChooseLanguage(unknown);
        EXPECT_EQ(game.Manager().Warning_LN.GetText(), "Warning");
    }
}

// The start panel's name box is the first thing a new player reads.
TEST(LanguageTest, NamePlaceholderIsShownInTheUiLanguage) {
    const std::string english = test::UiText("start_name_placeholder", "en");
    // "Klingon" stands for a device language the game does not speak, which gets the English text.
    const std::pair<const char*, const char*> cases[] = {
        {"Turkish", "tr"}, {"Russian", "ru"}, {"Spanish", "es"}, {"English", "en"}, {"Klingon", "en"}};
    for (const auto& [device, code] : cases) {
        SCOPED_TRACE(device);
        RunnerGame game(device);
        const std::string expected = test::UiText("start_name_placeholder", code);
        // A translation equal to the English would let the last check pass on a placeholder that
        // was never translated.
        if (std::string(code) != "en") {
            EXPECT_NE(expected, english);
        }
        EXPECT_EQ(game.At("@nameInput").input->placeholder, expected);
    }
}

TEST(LanguageTest, ChoosingALanguageTakesEffectAtOnceButStoresNothing) {
    RunnerGame game;
    game.Load();
    // The choice reaches the manager and the message texts at once, as these follow the current
    // language. The save still says English, so a reload now would drop the choice.
    game.First<LanguageManager>().ChooseLanguage("Spanish");
    EXPECT_EQ(game.First<LanguageManager>().choosedLanguage(), Language::Spanish);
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
    // Stores the name chosen before it and asks for a reload; the order matters, since without a
    // choice SetLanguage does nothing.
    game.First<LanguageManager>().SetLanguage();
    EXPECT_EQ(game.StoredString("systemLanguage"), "Portuguese");
    // The reload is only requested so far; it happens as the game's time runs on in the Wait
    // below, and the labels are laid out in Portuguese then.
    EXPECT_TRUE(game.GetScreen().ReloadRequested());
    game.Wait(0.05);
    // Exactly one, so the request is cleared once served.
    EXPECT_EQ(game.Host().Reloads(), 1);
    EXPECT_EQ(game.At("HomeTabLabel").Text(), test::UiText("tab_home", "pt"));
    EXPECT_EQ(game.First<LanguageManager>().choosedLanguage(), Language::Portuguese);
}

TEST(LanguageTest, SetLanguageWithoutAChoiceDoesNothing) {
    RunnerGame game;
    game.Load();
    // An empty name counts as no choice, unlike an unknown name, which shows English.
    game.First<LanguageManager>().ChooseLanguage("");
    game.First<LanguageManager>().SetLanguage();
    EXPECT_EQ(game.StoredString("systemLanguage"), "English");
    EXPECT_FALSE(game.GetScreen().ReloadRequested());
    // The same wait in which the test above sees its reload, so a count of 0 means that none was
    // asked for, not that it is still to come.
    game.Wait(0.05);
    EXPECT_EQ(game.Host().Reloads(), 0);
}

}  // namespace
}  // namespace lifelong
