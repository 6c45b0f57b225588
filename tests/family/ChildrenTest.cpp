// Children: the gender a baby's drawn picture gives in each picture set, naming a baby (refused
// names, any text kept exactly, the 255-child limit), the children brought back at start-up from
// whole, missing or damaged keys, the children drop-down, and the two new lives and what each
// leaves in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "../support/ContentValues.h"
#include "../support/DrawsFrom.h"
#include "../support/GameFixture.h"
#include "../support/Popup.h"
#include "../support/UnlockRecorder.h"
#include "core/GameManager.h"
#include "family/Person.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "player/Avatars.h"
#include "core/GameManager.h"
#include "family/ChildrenController.h"

namespace lifelong {
namespace {

using test::RunnerGame;

constexpr const char* kPeople = "family/catalogue/people.json";

using test::Popup;
using test::Shown;

// Children are ordinary Person components with isChild set, so the whole screen is searched. The
// pointers belong to the current screen; after a reload the list has to be fetched again.
std::vector<Person*> Children(test::TestGame& game) {
    std::vector<Person*> children;
    for (Person* person : game.GetScreen().All<Person>()) {
        if (person->isChild) children.push_back(person);
    }
    return children;
}

// Married to the first person of the catalogue, with the baby button pressed: the naming panel
// is open with a drawn picture.
void OpenNaming(RunnerGame& game, std::vector<std::string> puts = {}) {
    // Each put reads as key, type and value. The partner's name is taken from the catalogue, so
    // the set-up still works if the entries change.
    const std::string partner = test::EntryNames(kPeople).front();
    puts.push_back("love string " + partner);
    puts.push_back("married string " + partner);
    game.Load(puts);
    game.Manager().OpenPanel(&game.At("FamilyPanel"));
    // The order matters: the family panel is opened first, then the partner's entry, and the baby
    // button is pressed from there.
    game.Click("%Person:" + partner);
    game.Click("BabyButton");
}

// If the edit is refused, the assertion leaves this function without pressing save, but the
// calling test goes on.
void TypeAndSave(RunnerGame& game, const std::string& name) {
    ASSERT_TRUE(game.Host().EndEdit(game.At("@childNameInput"), name));
    game.Click("BabySaveButton");
}

// A seed whose first draw in [0, n) is `index`.
Random DrawingFirst(int index, int n) {
    // The probe uses up its first draw in the test, so a new Random with the same seed is
    // returned. It must draw from the controller's own stream and over the same range, or the game
    // would get another number. An index outside 0 to n - 1 would search without end.
    for (std::uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.Stream(ChildrenController::kRandomStream).Range(0, n) == index) return Random(seed);
    }
}

// The cases sit on both sides of each border: in the white set 11 is the last boy and 12 the first
// girl, in the African set 2 and 3.
TEST(BabyTest, PicturePositionDecidesBoyOrGirl) {
    struct Case {
        bool african;
        int index;
        bool boy;
    };
    const Case cases[] = {{false, 0, true}, {false, 11, true}, {false, 12, false},
                          {true, 0, true},  {true, 2, true},   {true, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.african ? "african" : "white") << " picture " << c.index);
        RunnerGame game;
        OpenNaming(game, {std::string("isAfrican int ") + (c.african ? "1" : "0"), "asChild int 1"});
        GameManager& manager = game.Manager();
        ASSERT_EQ(manager.isAfrican, c.african);
        const int n = static_cast<int>((c.african ? game.First<ChildrenController>().africanChilds : game.First<ChildrenController>().whiteChilds).size());
        // This also protects the search below, which could not end if the index were outside the
        // set.
        ASSERT_GT(n, c.index) << "the set needs this picture for both genders to appear";
        Random forced = DrawingFirst(c.index, n);
        // Declared after the Random it uses, so it is destroyed before it at the end of each case.
        const test::DrawsFrom draws(game, forced);
        // Opening the naming panel has already drawn one picture with the game's own numbers; this
        // second call draws again, now from the chosen seed.
        game.First<ChildrenController>().HaveBaby();
        EXPECT_EQ(game.First<ChildrenController>().childIndex, c.index);
        EXPECT_EQ(game.At("@babyGender").image->picture, c.boy ? game.First<ChildrenController>().boyGender : game.First<ChildrenController>().girlGender);
    }
}

// Names one baby, then makes the same checks twice: on the entry added to the running game and on
// the one rebuilt from the store.
TEST(BabyTest, NamedBabyJoinsThePeopleAndIsThereAfterARestart) {
    test::UnlockRecorder recorder;  // outlives the game that reports to it
    RunnerGame game;
    OpenNaming(game);
    game.Host().Platform().gameServices = &recorder;
    ASSERT_TRUE(game.At("@childNamePanel").ActiveSelf());
    GameManager& manager = game.Manager();
    // Replaces the drawn picture by a known one, so the stored id must be 13 and the child's
    // picture the entry at 13 of the set.
    game.First<ChildrenController>().childIndex = 13;
    const std::string picture = game.First<ChildrenController>().whiteChilds.at(13);
    TypeAndSave(game, "Mia");

    EXPECT_FALSE(game.At("@childNamePanel").ActiveSelf());
    EXPECT_EQ(game.At("@childNameInput").input->text, "");
    EXPECT_EQ(game.StoredInt("childCount"), 1);
    EXPECT_EQ(game.StoredString("child_0"), "Mia");
    EXPECT_EQ(game.StoredInt("child_0_sprite_id"), 13);
    const Shown shown = Popup(game);
    EXPECT_EQ(shown.message, test::MessageText("BabyBorn_LN") + "\nMia");
    EXPECT_EQ(shown.header, test::MessageText("Great_LN"));
    EXPECT_EQ(shown.colour, manager.green);
    EXPECT_EQ(recorder.TakeUnlocks(), std::vector<std::string>{std::string(ChildrenController::kChildAchievement)});
    EXPECT_TRUE(game.At("@startAsChild").button->interactable);

    // The first round ends with a reload, so the second one sees only what the store brought back.
    // The children are fetched again inside the loop because the reload replaces the screen.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "named" : "after a restart");
        const std::vector<Person*> children = Children(game);
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(children[0]->_personName, "Mia");
        EXPECT_EQ(children[0]->_personSprite, picture);
        EXPECT_EQ(children[0]->Object().Parent(), &game.At("@peopleParent"));
        EXPECT_EQ(children[0]->Object().Child(std::size_t{0})->Text(), "Mia");
        // A child's entry opens the person view as any person's does.
        game.Manager().OpenPanel(&game.At("FamilyPanel"));
        // The partner's view may still be open from the set-up and would hide the list, so it is
        // closed before the child's entry is clicked.
        if (game.At("@personInfo").ActiveSelf()) game.Click("PersonBackButton");
        // The new child is the last entry under the parent.
        game.Click(game.At("@peopleParent").Children().back()->Name());
        EXPECT_TRUE(game.At("@personInfo").ActiveSelf());
        EXPECT_FALSE(game.At("@peopleParent").ActiveSelf());
        EXPECT_EQ(game.At("@selectedPeopleText").Text(), "Mia");
        EXPECT_FALSE(game.At("@loveButton").button->interactable);
        game.Reload();
        game.Run("wait 3");
    }
}

// Besides the message, each refusal must leave the number of stored keys, the child count and the
// number of people as they were, and keep the panel open for another try.
TEST(BabyTest, RefusedNamesChangeNothing) {
    const std::string person = test::EntryNames(kPeople).at(1);
    struct Case {
        const char* what;
        std::string name;
        const char* message;
        bool invalid;  // the red "invalid value" pop-up, else a plain warning
    };
    // The wide case holds an ideographic space, a no-break space and a tab. The first two take
    // several bytes in UTF-8, so a check of single ASCII spaces would let the name through.
    const Case cases[] = {
        {"empty", "", "PleaseEnterValue_LN", true},
        {"spaces", "   ", "PleaseEnterValue_LN", true},
        {"wide spaces", "\u3000\u00a0\t", "PleaseEnterValue_LN", true},
        {"a person's", person, "NameExists_LN", false},
        {"an earlier baby's", "Mia", "NameExists_LN", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        // One child is already saved, so "Mia" is taken before anything is typed.
        OpenNaming(game, {"childCount int 1", "child_0 string Mia"});
        const auto before = game.Store().Entries();
        const std::size_t people = game.GetScreen().All<Person>().size();
        TypeAndSave(game, c.name);
        const Shown shown = Popup(game);
        EXPECT_EQ(shown.message, test::MessageText(c.message));
        if (c.invalid) {
            EXPECT_EQ(shown.header, test::MessageText("InvalidValue_LN"));
            EXPECT_EQ(shown.colour, game.Manager().red);
        }
        EXPECT_EQ(game.Store().Entries().size(), before.size());
        EXPECT_EQ(game.StoredInt("childCount"), 1);
        EXPECT_EQ(game.GetScreen().All<Person>().size(), people);
        EXPECT_TRUE(game.At("@childNamePanel").ActiveSelf());
    }
}

TEST(BabyTest, AnyTextIsKeptExactlyAndShownAsTyped) {
    const std::string lower = test::EntryNames(kPeople).front();
    std::string differsInCase = lower;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char first.
    for (char& ch : differsInCase) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Without a capital letter in the first name, both strings would be equal and the name would
    // be refused as already taken.
    ASSERT_NE(differsInCase, lower);
    // A name that differs from a person's only in case is accepted, tags and emoji stay as typed,
    // and the spaces around "  Ada  " are not trimmed.
    for (const std::string& name : {differsInCase, std::string("<b>Zoë</b> & <script>x</script> 👶🏽 Ñandú"),
                                   std::string("  Ada  ")}) {
        SCOPED_TRACE(name);
        RunnerGame game;
        OpenNaming(game);
        TypeAndSave(game, name);
        EXPECT_EQ(game.StoredString("child_0"), name);
        const std::vector<Person*> children = Children(game);
        ASSERT_EQ(children.size(), 1u);
        const SceneObject& label = *children[0]->Object().Child(std::size_t{0});
        EXPECT_EQ(label.Text(), name);
        EXPECT_FALSE(label.label->rich) << "a typed name is never read for tags";
        // The message pop-up reads tags: none of the name's own may open one.
        const std::string message = Popup(game).message;
        if (name.find('<') != std::string::npos) {
            EXPECT_EQ(message.find("<b>"), std::string::npos);
        }
    }
}

// With 255 children the next free key would be child_255. In a count of 8 bits 255 + 1 would wrap
// to 0 and the baby would land on child_0, so neither key may appear.
TEST(BabyTest, The256thChildIsRefusedAndTheNumberingNeverWraps) {
    RunnerGame game;
    OpenNaming(game, {"childCount int 255"});
    ASSERT_EQ(game.First<ChildrenController>().childCount, 255);
    TypeAndSave(game, "Omega");
    EXPECT_EQ(Popup(game).message, test::MessageText("TooManyChildren_LN"));
    EXPECT_EQ(game.StoredInt("childCount"), 255);
    EXPECT_FALSE(game.Store().HasKey("child_255"));
    EXPECT_FALSE(game.Store().HasKey("child_0"));
    // Only the count was stored, so all 255 children come from it with fallback names, and these
    // are not written back: child_0 is still absent above.
    EXPECT_EQ(Children(game).size(), 255u);
}

// A missing name becomes the player's name plus "Jr", so Ada gives "AdaJr" and no player name
// gives "Jr". A picture outside the set falls back to 0. The count is held between 0 and 255: -3
// gives 0, 1000 gives 255, and a count stored as text gives 0.
TEST(ChildrenStartUpTest, MissingOrDamagedKeysStillGiveEveryChild) {
    struct Case {
        const char* what;
        std::vector<std::string> puts;
        std::size_t children;
        std::string firstName;
        int firstPicture;
    };
    const Case cases[] = {
        {"none", {}, 0, "", 0},
        {"whole", {"childCount int 1", "child_0 string Leo", "child_0_sprite_id int 5"}, 1, "Leo", 5},
        {"name missing", {"childCount int 1", "playerName string Ada", "child_0_sprite_id int 5"}, 1, "AdaJr", 5},
        {"name and player missing", {"childCount int 1"}, 1, "Jr", 0},
        {"picture past the set", {"childCount int 1", "child_0 string Leo", "child_0_sprite_id int 99"}, 1, "Leo", 0},
        {"picture negative", {"childCount int 1", "child_0 string Leo", "child_0_sprite_id int -4"}, 1, "Leo", 0},
        {"count negative", {"childCount int -3"}, 0, "", 0},
        {"count past 255", {"childCount int 1000"}, 255, "Jr", 0},
        {"count of another type", {"childCount string 2"}, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerGame game;
        game.Load(c.puts);
        const std::vector<Person*> children = Children(game);
        ASSERT_EQ(children.size(), c.children);
        EXPECT_EQ(game.First<ChildrenController>().childCount, c.children);
        EXPECT_EQ(game.At("@startAsChild").button->interactable, c.children > 0);
        // The checks below read the first child, which the cases without children do not have.
        if (children.empty()) continue;
        EXPECT_EQ(children[0]->_personName, c.firstName);
        EXPECT_EQ(children[0]->_personSprite, game.First<ChildrenController>().whiteChilds.at(static_cast<std::size_t>(c.firstPicture)));
    }
}

// The option "kept" is a marker: without children the call must neither clear nor refill the list.
TEST(ChildrenListTest, FilledOnceInOrderAndLeftAloneWithoutChildren) {
    RunnerGame none;
    none.Load();
    SceneObject& emptyList = none.At("@childrenList");
    emptyList.SetOptions({"kept"});
    none.First<ChildrenController>().FillChildrenList();
    EXPECT_EQ(emptyList.dropdown->options, std::vector<std::string>{"kept"});

    RunnerGame game;
    game.Load({"childCount int 3", "child_0 string Ana", "child_1 string Bo", "child_2 string Cy"});
    game.First<ChildrenController>().FillChildrenList();
    // The second call must replace the options, not add to them: three names remain, not six.
    game.First<ChildrenController>().FillChildrenList();
    EXPECT_EQ(game.At("@childrenList").dropdown->options, (std::vector<std::string>{"Ana", "Bo", "Cy"}));
}

// The store starts with progress of several kinds, and only the language may survive. The
// services' records are kept apart from the game's store, so they are counted separately.
TEST(NewLifeTest, FromNothingLeavesOnlyTheLanguageAndTheServicesRecords) {
    RunnerGame game;
    game.Load({"systemLanguage string Polish", "playerName string Ada", "level int 7", "childCount int 1",
               "money float 5000"});
    game.Run("services");
    // Counted after the services have run and before the new life, to compare with afterwards.
    const auto records = game.Records().Entries();
    game.Manager().OpenPanel(&game.At("ProfilePanel"));
    game.Click("NewLifeOpen");
    game.Click("NewLifeButton");
    // Nothing is wiped before the player says yes.
    EXPECT_EQ(game.StoredInt("level"), 7);
    ASSERT_TRUE(game.At("NewLifeConfirm").ActiveSelf());
    game.First<ChildrenController>().StartNewLife();
    const auto entries = game.Store().Entries();
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "systemLanguage");
    EXPECT_EQ(game.StoredString("systemLanguage"), "Polish");
    EXPECT_EQ(game.Records().Entries().size(), records.size());
    game.Reload();
    game.Run("wait 3");
    EXPECT_TRUE(game.At("@startPanel").ActiveSelf());
    EXPECT_TRUE(Children(game).empty());
}

// Runs once for each picture set. The store holds kept keys and keys that must go, such as the
// level, a relation and the children's own entries.
TEST(NewLifeTest, AsAChildKeepsExactlyMoneyGemsNationalityLanguageAndTakesTheChild) {
    for (const bool african : {false, true}) {
        SCOPED_TRACE(african ? "african" : "white");
        RunnerGame game;
        game.Load({"systemLanguage string Spanish", "playerName string Ada", "nationality string Chile",
                   std::string("isAfrican int ") + (african ? "1" : "0"), "asChild int 1", "level int 9",
                   "money float 12345.5", "gem int 77", "childCount int 2", "child_0 string Ana",
                   "child_0_sprite_id int 1", "child_1 string Bo", "child_1_sprite_id int 4", "Emma_relation int 50"});
        GameManager& manager = game.Manager();
        // The child's picture id, 4, is used as the index into the grown-up set. The text is
        // copied here because the manager of this screen is not to be used after the reload below.
        const std::string grownUp = (african ? manager.africanPeople : manager.whitePeople).at(4);
        manager.OpenPanel(&game.At("ProfilePanel"));
        game.Click("NewLifeOpen");
        // Options count from 0, so 1 picks Bo, the second child. The choice has to be made before
        // the new life starts, because that is where the child is taken from.
        ASSERT_TRUE(game.GetScreen().Select(game.At("@childrenList"), 1));
        game.First<ChildrenController>().StartNewLifeAsChild();
        std::vector<std::string> keys;
        for (const StoreEntry& entry : game.Store().Entries()) keys.push_back(entry.key);
        // The comparison includes the order, so the store must list its keys alphabetically.
        // childCount, the child keys, level and Emma_relation are gone, while playerName and
        // selectedAvatar now describe Bo.
        EXPECT_EQ(keys, (std::vector<std::string>{"asChild", "gem", "isAfrican", "money", "nationality", "playerName",
                                                  "selectedAvatar", "systemLanguage"}));
        EXPECT_EQ(game.StoredInt("isAfrican"), african ? 1 : 0);
        EXPECT_EQ(game.StoredInt("asChild"), 1);
        // 12345.5 has an exact float value, so plain equality is fine here and after the reload.
        EXPECT_EQ(game.StoredFloat("money"), 12345.5f);
        EXPECT_EQ(game.StoredInt("gem"), 77);
        EXPECT_EQ(game.StoredString("playerName"), "Bo");
        EXPECT_EQ(game.StoredInt("selectedAvatar"), 4);
        EXPECT_EQ(game.StoredString("nationality"), "Chile");
        EXPECT_EQ(game.StoredString("systemLanguage"), "Spanish");

        game.Reload();
        game.Run("wait 3");
        EXPECT_FALSE(game.At("@startPanel").ActiveSelf());
        EXPECT_EQ(game.At("@playerNameText").Text(), "Bo");
        // Manager is asked for again, because the earlier reference belongs to the screen before
        // the reload.
        EXPECT_EQ(game.Manager().isAfrican, african);
        EXPECT_EQ(game.Manager().money, 12345.5f);
        EXPECT_EQ(game.Manager().gem, 77);
        EXPECT_TRUE(Children(game).empty());
        EXPECT_FALSE(game.At("@startAsChild").button->interactable);
        // The grown-up picture of the child's own picture, on every avatar view.
        const auto avatars = game.GetScreen().All<Avatar>();
        // With no avatar on the screen the loop below would pass without checking anything.
        ASSERT_FALSE(avatars.empty());
        for (Avatar* avatar : avatars) EXPECT_EQ(avatar->Object().image->picture, grownUp) << avatar->Object().Name();
    }
}

}  // namespace
}  // namespace lifelong
