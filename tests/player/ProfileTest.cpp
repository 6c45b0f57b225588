// The player's profile: the start panel, the countries list, starting the game with a name
// and a country, and choosing and showing the portrait.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "core/GameManager.h"
#include "player/AvatarManager.h"
#include "player/Avatars.h"
#include "player/ProfileController.h"

namespace lifelong {
namespace {

using test::ContentFiles;
using test::CustomGame;
using test::RunnerGame;
using Options = std::vector<std::string>;

const char* const kEnglishCountries = "resources/Countries_English.txt";

// The name and the country on the home panel and on the profile tab, both as plain text.
void ExpectProfileShows(test::TestGame& game, const std::string& name, const std::string& country) {
    // The labels must not be rich text. Otherwise a name such as "<b>Ada</b>" would be drawn as
    // formatting instead of as the characters the player typed.
    for (const char* path : {"@playerNameText", "@profileNameText"}) {
        EXPECT_EQ(game.At(path).Text(), name) << path;
        EXPECT_FALSE(game.At(path).label->rich) << path;
    }
    for (const char* path : {"@nationalityText", "@profileNationalityText"}) {
        EXPECT_EQ(game.At(path).Text(), country) << path;
        EXPECT_FALSE(game.At(path).label->rich) << path;
    }
}

// ---- Start panel and countries ----

TEST(StartPanelTest, ShownExactlyWhenNoNameIsSaved) {
    struct Case {
        const char* name;
        std::vector<std::string> saved;
        bool shown;
        const char* nameShown;
    };
    // The panel depends on whether the key exists, not on what it holds. An empty saved name hides
    // the panel and is shown as empty. A number under the same key hides it too, but cannot be
    // read as text, so the label falls back to "Unknown Player".
    const Case cases[] = {
        {"no name", {}, true, "Unknown Player"},
        {"an empty name", {"playerName string \"\""}, false, ""},
        {"a name", {"playerName string Ada"}, false, "Ada"},
        {"a name of the wrong type", {"playerName int 5"}, false, "Unknown Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerGame game;
        game.Load(c.saved);
        EXPECT_EQ(game.At("@startPanel").ActiveSelf(), c.shown);
        EXPECT_EQ(game.At("@playerNameText").Text(), c.nameShown);
        EXPECT_EQ(game.At("@profileNameText").Text(), c.nameShown);
        EXPECT_EQ(game.At("@nationalityText").Text(), "");
        EXPECT_EQ(game.At("@profileNationalityText").Text(), "");
    }
}

TEST(StartPanelTest, CountriesAreTheResourceSplitAtEveryNewline) {
    struct Case {
        const char* device;
        const char* resource;
        const char* text;
        Options options;
    };
    // Empty pieces are kept, because a choice is a position in this list. The newline at the end
    // of the first text gives a fifth, empty option, and a lone newline gives two empty ones.
    const Case cases[] = {
        {"English", kEnglishCountries, "Choose\nAlpha\n\nBeta\n", {"Choose", "Alpha", "", "Beta", ""}},
        {"English", kEnglishCountries, "\n", {"", ""}},
        {"Turkish", "resources/Countries_Turkish.txt", "Seç\nÅland", {"Seç", "Åland"}},
    };
    for (const Case& c : cases) {
        // Printed this way, the newlines appear as escapes and the failure message stays on one
        // line.
        SCOPED_TRACE(testing::PrintToString(c.text));
        CustomGame game([&c](ContentFiles& files) { files.at(c.resource) = c.text; }, c.device);
        game.Start();
        game.Wait(2);
        EXPECT_EQ(game.At("@countriesDropdown").dropdown->options, c.options);
    }
}

TEST(StartPanelTest, ALanguageWithoutItsOwnCountriesListGetsTheEnglishOne) {
    RunnerGame game;
    game.Load({"systemLanguage string Klingon"});
    ASSERT_TRUE(game.At("@startPanel").ActiveSelf());
    // This is a copy, so the last check compares with the list as it stood before the game was
    // started from the panel.
    const Options options = game.At("@countriesDropdown").dropdown->options;
    // The list must be long before it is indexed below. The limit also shows that a full list
    // arrived and not just a heading line.
    ASSERT_GT(options.size(), 200u);
    EXPECT_EQ(options[0], test::FirstLine(kEnglishCountries));
    game.Run("type @nameInput Ada");
    game.Run("select @countriesDropdown 1");
    game.Click("@startPanel>StartGame");
    // What gets saved is the text of the chosen option, not its position.
    EXPECT_EQ(game.StoredString("nationality"), options[1]);
}

TEST(StartGameTest, LaidOutSelectionPastTheOptionsIsAContentError) {
    // With two options the valid selections are 0 and 1, so 2 and -1 are the nearest values
    // outside on either side.
    for (int selected : {2, -1}) {
        SCOPED_TRACE(selected);
        CustomGame game([selected](ContentFiles& files) {
            test::EditLayout(files, test::NamedObject("CountriesDropdown"), [selected](test::ContentJson& countries) {
                countries["dropdown"]["options"] = {"Choose", "Alpha"};
                countries["dropdown"]["selected"] = selected;
            });
        });
        // The bad value is in the layout itself, so the start has to report it as an error that
        // names the field. The next test breaks the selection only after a good start.
        const auto error = game.TryStart();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->field, "dropdown.selected");
    }
}

TEST(StartGameTest, ASelectionPastTheOptionsStartsNothing) {
    for (int selected : {2, -1}) {
        SCOPED_TRACE(selected);
        CustomGame game([](ContentFiles& files) { files.at(kEnglishCountries) = "Choose\nAlpha"; });
        game.Start();
        game.Wait(3);
        // Writing the field directly goes around Host().Select, the way a player's choice would
        // arrive. StartGame itself must then check the range before it uses the selection as an
        // index.
        game.At("@countriesDropdown").dropdown->selected = selected;  // as a broken renderer might leave it
        // A name is given so that the selection is the only thing left that can stop the start.
        game.Host().EndEdit(game.At("@nameInput"), "Ada");
        game.First<ProfileController>().StartGame();
        EXPECT_FALSE(game.Store().HasKey("playerName"));
        EXPECT_TRUE(game.At("@startPanel").ActiveSelf());
    }
}

// A start without a name or a country says which is missing, in the game's language, and
// starts nothing.
TEST(StartGameTest, StartPanelNamesWhatIsMissing) {
    // The order of the missing keys is the order of the lines in the message: the name first, then
    // the country.
    struct Case {
        const char* language;
        const char* code;
        const char* name;
        int country;
        std::vector<const char*> missing;
    };
    // Option 0 is the line that asks for a choice, so selecting it counts as no country. Option 1
    // is the first real one.
    const Case cases[] = {
        {"English", "en", "", 1, {"NameMissing_LN"}},
        {"English", "en", "Ada", 0, {"CountryMissing_LN"}},
        {"English", "en", "", 0, {"NameMissing_LN", "CountryMissing_LN"}},
        {"Polish", "pl", "", 0, {"NameMissing_LN", "CountryMissing_LN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " name=\"" + c.name + "\" country=" + std::to_string(c.country));
        RunnerGame game(c.language);
        game.Load();
        ASSERT_TRUE(game.Host().Select(game.At("@countriesDropdown"), c.country));
        game.Host().EndEdit(game.At("@nameInput"), c.name);
        game.Click("@startPanel>StartGame");
        std::string expected;
        // The messages are joined by newlines with none at the front or the end. With both missing
        // in Polish, the expected text is the two "pl" messages on two lines.
        for (const char* key : c.missing) expected += (expected.empty() ? "" : "\n") + test::MessageText(key, c.code);
        EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
        EXPECT_EQ(game.At("@errorMessage").Text(), expected);
        EXPECT_FALSE(game.Store().HasKey("playerName"));
        EXPECT_TRUE(game.At("@startPanel").ActiveSelf());
    }
}

TEST(StartGameTest, NameAndCountryAreKeptExactly) {
    // The text with a zero byte is built with its length, 3 + 1 + 6 = 10, because the plain
    // constructor would stop after "nul". The last literal is in two parts because a hex escape
    // takes in every hex digit that follows, and the "b" of "bom" is one.
    const std::string texts[] = {
        "<img src=x onerror=alert(1)>",
        "\x01",
        "名前",
        "<b>Ada</b> & \"Bob\" \\ 'x'",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
        "👩🏾‍🦱 Zoë",
        "\xEF\xBB\xBF" "bom",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        RunnerGame game;
        game.Load();
        // The text is put in as a country as well, so one pass checks both the typed field and the
        // chosen one.
        game.At("@countriesDropdown").SetOptions({"Choose", text});
        ASSERT_TRUE(game.Host().Select(game.At("@countriesDropdown"), 1));
        ASSERT_TRUE(game.Host().EndEdit(game.At("@nameInput"), text));
        game.First<ProfileController>().StartGame();
        EXPECT_EQ(game.StoredString("playerName"), text);
        EXPECT_EQ(game.StoredString("nationality"), text);
        ExpectProfileShows(game, text, text);
        EXPECT_FALSE(game.At("@startPanel").ActiveSelf());

        // The second look after a reload shows that the text also comes back whole from the store,
        // where quotes, newlines or a zero byte could cut or change it.
        game.Reload();
        game.Wait(3);
        ExpectProfileShows(game, text, text);
        EXPECT_FALSE(game.At("@startPanel").ActiveSelf());
    }
}

TEST(StartGameTest, ProfileTabCaptionsSpeakTheCurrentLanguage) {
    struct Case {
        const char* device;
        const char* code;
    };
    const Case cases[] = {{"English", "en"}, {"Turkish", "tr"}, {"Russian", "ru"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        RunnerGame game(c.device);
        // Only the captions are translated. The saved name and country must read the same in all
        // three languages.
        game.Load({"playerName string Ada", "nationality string Peru"});
        EXPECT_EQ(game.At("ProfileNameCaption").Text(), test::UiText("profile_name", c.code));
        EXPECT_EQ(game.At("ProfileCountryCaption").Text(), test::UiText("profile_country", c.code));
        ExpectProfileShows(game, "Ada", "Peru");
    }
}

// ---- Portraits ----

std::string PortraitOf(test::TestGame& game, int choice) {
    // The choice buttons are named by their index, so the number serves as the path to a button
    // and its portrait.
    return game.At("//AvatarChoices/" + std::to_string(choice) + "/Portrait").image->picture;
}

// Every avatar view on the screen, shown or hidden, must show `picture`.
void ExpectAvatarsShow(test::TestGame& game, const std::string& picture) {
    const auto avatars = game.GetScreen().All<Avatar>();
    // Without this check, a screen with no avatar views would pass, because the loop below would
    // have nothing to compare. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    ASSERT_FALSE(avatars.empty());
    for (Avatar* avatar : avatars) EXPECT_EQ(avatar->Object().image->picture, picture) << avatar->Object().Name();
}

// Whether the laid-out choice stands for a person of African skin tone.
bool AfricanChoice(test::TestGame& game, int choice) {
    auto* avatar = game.At("//AvatarChoices/" + std::to_string(choice)).GetComponent<SelectableAvatar>();
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded here,
    // and the line below returns false instead of reading through a null pointer.
    EXPECT_NE(avatar, nullptr) << choice;
    return avatar && avatar->isAfrican;
}

TEST(AvatarTest, ChoiceIsTintedShownEverywhereSavedAndSetsTheSkinTone) {
    RunnerGame game;
    game.Load();
    AvatarManager& avatars = game.First<AvatarManager>();
    // The last index is counted from the laid-out buttons, so the test follows the content when
    // choices are added or removed.
    const int last = static_cast<int>(game.At("//AvatarChoices").Children().size()) - 1;
    const int choices[] = {3, 7, 8, last, 0};
    // The cases go from one skin tone to the other and back.
    EXPECT_NE(AfricanChoice(game, 7), AfricanChoice(game, 8));
    EXPECT_NE(AfricanChoice(game, last), AfricanChoice(game, 0));
    // A fresh game has choice 0 selected, so the first click, on 3, must take the tint off button
    // 0.
    int previous = 0;
    for (int choice : choices) {
        SCOPED_TRACE(choice);
        game.Click("//AvatarChoices/" + std::to_string(choice));
        EXPECT_EQ(avatars.selectedAvatarIndex, choice);
        EXPECT_EQ(game.StoredInt("selectedAvatar"), choice);
        EXPECT_EQ(game.At("//AvatarChoices/" + std::to_string(choice)).image->color, avatars.selectedColor);
        // If the content ever ended at choice 8, the list would hold 8 twice in a row, and the
        // same button would be asked to have both colours.
        if (previous != choice) {
            EXPECT_EQ(game.At("//AvatarChoices/" + std::to_string(previous)).image->color, avatars.unselectedColor);
        }
        ExpectAvatarsShow(game, PortraitOf(game, choice));
        EXPECT_EQ(game.Manager().isAfrican, AfricanChoice(game, choice));
        previous = choice;
    }
}

TEST(AvatarTest, ButtonNameThatIsNotAnIndexChangesNothing) {
    // Several of these would pass as 4 with a lenient parser that skips a space or stops at the
    // first strange character, such as " 4", "4a" and "4.0". Others are numbers out of range: -1,
    // 256, which does not fit in a byte, and one too large for 32 bits.
    const char* const names[] = {"abc", "256", "-1", "", "+4", " 4", "4 ", "4a", "4.0", "0x4", "99999999999"};
    for (const char* name : names) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        RunnerGame game;
        game.Load();
        AvatarManager& avatars = game.First<AvatarManager>();
        // Choice 9 is made first so that there is a selection other than the default that a wrong
        // reading of the name could disturb.
        game.Click("//AvatarChoices/9");
        const std::string shown = PortraitOf(game, 9);
        SceneObject& renamed = game.At("//AvatarChoices/4");
        renamed.SetName(name);
        // The click goes to the object itself, since its old path stops matching once it is
        // renamed.
        ASSERT_TRUE(game.Host().Click(renamed));
        EXPECT_EQ(avatars.selectedAvatarIndex, 9);
        EXPECT_EQ(game.StoredInt("selectedAvatar"), 9);
        EXPECT_EQ(game.At("//AvatarChoices/9").image->color, avatars.selectedColor);
        // The renamed button must not take the tint, even though it was the one pressed.
        EXPECT_EQ(renamed.image->color, Color::White());
        // Choice 9 set this skin tone, and the ignored click has to leave it alone.
        EXPECT_TRUE(game.Manager().isAfrican);
        ExpectAvatarsShow(game, shown);
    }
}

TEST(AvatarTest, ChildsNewLifeTakesTheGrownUpPictureOfTheSavedSkinTone) {
    struct Case {
        const char* isAfrican;
        int index;
        bool african;
    };
    // Index 2 appears with both skin tones, so the saved tone, and not the index alone, must
    // decide which set the picture comes from.
    const Case cases[] = {{"1", 2, true}, {"0", 2, false}, {"1", 7, true}, {"0", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "isAfrican " << c.isAfrican << ", avatar " << c.index);
        RunnerGame game;
        // With asChild set, the saved index counts within africanPeople or whitePeople, whichever
        // the saved tone selects.
        game.Load({"asChild int 1", "selectedAvatar int " + std::to_string(c.index),
                   std::string("isAfrican int ") + c.isAfrican});
        GameManager& manager = game.Manager();
        const auto& set = c.african ? manager.africanPeople : manager.whitePeople;
        // The index is checked against the size of the set first, because the line below reads the
        // set without a bounds check.
        ASSERT_LT(static_cast<std::size_t>(c.index), set.size());
        ExpectAvatarsShow(game, set[static_cast<std::size_t>(c.index)]);
        // The saved skin tone stays, whatever the grown-up choice with that number says.
        EXPECT_EQ(manager.isAfrican, c.african);
    }
}

TEST(AvatarTest, SavedIndexPastTheChoicesDoesNotCrash) {
    // This game is used only to count the choices, so that the first bad index is the one just
    // past the last.
    RunnerGame shipped;
    const auto choices = static_cast<std::int32_t>(shipped.At("//AvatarChoices").Children().size());
    // The values cover the first index past the end, both sides of the byte limit at 255 and 256,
    // a negative one and the two ends of 32 bits.
    const std::int32_t saved[] = {choices, 200, 255, 256, -1, INT32_MAX, INT32_MIN};
    // A grown-up life and a child's new life pick their picture in different ways, so each bad
    // index is tried with both.
    for (const char* asChild : {"0", "1"}) {
        for (std::int32_t index : saved) {
            SCOPED_TRACE(testing::Message() << "asChild " << asChild << ", avatar " << index);
            RunnerGame game;
            game.Load({std::string("asChild int ") + asChild, "selectedAvatar int " + std::to_string(index),
                       "isAfrican int 1"});
            // The game goes on: a choice still works.
            game.Click("//AvatarChoices/8");
            EXPECT_EQ(game.StoredInt("selectedAvatar"), 8);
        }
    }
}

TEST(AvatarTest, ChoiceNamedPastTheLastDoesNotCrash) {
    RunnerGame game;
    game.Load();
    game.Click("//AvatarChoices/9");
    SceneObject& renamed = game.At("//AvatarChoices/4");
    // Unlike the names in the test above that are not an index, 200 is a well-formed number that
    // fits in a byte. It simply has no choice behind it.
    renamed.SetName("200");
    ASSERT_TRUE(game.Host().Click(renamed));
    ExpectAvatarsShow(game, PortraitOf(game, 9));
    // Nothing is claimed about which index the bad click saved. The game only has to load with it
    // and then accept an ordinary choice.
    game.Reload();
    game.Wait(3);
    game.Click("//AvatarChoices/2");
    ExpectAvatarsShow(game, PortraitOf(game, 2));
}

}  // namespace
}  // namespace lifelong
