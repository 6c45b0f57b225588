// The saved game's one flat key space: every declared key and every key formed from the content
// has one owner and one type, so no value can overwrite another's; and whatever the game writes
// is a declared key of the type it was declared with.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "../support/LifeSession.h"
#include "career/CareerKeys.h"
#include "career/House.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/PossessionsKeys.h"
#include "career/Room.h"
#include "career/Skill.h"
#include "content/Content.h"
#include "core/CoreKeys.h"
#include "host/GameSubsystems.h"
#include "core/Components.h"
#include "platform/MemoryStore.h"
#include "platform/ServicesKeys.h"
#include "platform/web/StorePrefixes.h"
#include "rewards/RewardsKeys.h"
#include "core/Bar.h"
#include "player/Food.h"
#include "player/PlayerKeys.h"
#include "career/HobbiesKeys.h"
#include "career/HobbyItem.h"
#include "headless/GameShownViews.h"
#include "headless/ScenePath.h"

namespace lifelong {
namespace {

using Json = nlohmann::json;

// One key as a declaration spells it, for one content entry when the key is formed.
struct SpelledKey {
    std::string spelling;
    const SavedKeyDecl* decl;
    std::string entry;  // the content name it was formed from
};

std::string Describe(const SpelledKey& key) {
    std::string text = std::string(key.decl->owner) + "'s " + std::string(SavedTypeName(key.decl->type)) + " \"" +
                       key.spelling + "\"";
    if (key.decl->IsFormed()) text += " (formed from " + std::string(key.decl->kind) + " \"" + key.entry + "\")";
    return text;
}

// The fixed keys once each, the formed ones once for every entry of their kind on the screen.
std::vector<SpelledKey> SpellAll(std::span<const SavedKeyDecl> decls, Screen& screen) {
    std::vector<SpelledKey> keys;
    for (const SavedKeyDecl& decl : decls) {
        if (!decl.IsFormed()) {
            keys.push_back({decl.Spelling(), &decl, {}});
            continue;
        }
        for (const Component* entry : screen.ComponentsOfType(decl.kind)) {
            keys.push_back({decl.Spelling(entry->ContentName()), &decl, entry->ContentName()});
        }
    }
    return keys;
}

// Two declarations that give one spelling. Entries of one kind with one name share their keys:
// that is one declaration, and no clash.
std::vector<std::string> Clashes(std::span<const SavedKeyDecl> decls, Screen& screen) {
    std::vector<std::string> clashes;
    std::map<std::string, SpelledKey> first;
    for (const SpelledKey& key : SpellAll(decls, screen)) {
        const auto [found, isNew] = first.emplace(key.spelling, key);
        if (!isNew && found->second.decl != key.decl) {
            clashes.push_back(Describe(found->second) + " and " + Describe(key));
        }
    }
    return clashes;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The content as shipped, changed by `edit`, built onto `screen` by the real loader.
void BuildContent(Screen& screen, const std::function<void(test::ContentFiles&)>& edit) {
    std::string readError;
    const auto shipped = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, readError);
    ASSERT_TRUE(shipped.has_value()) << readError;
    test::ContentFiles files(shipped->Files().begin(), shipped->Files().end());
    edit(files);
    ContentSource source;
    for (const auto& [path, text] : files) source.Add(path, text);
    auto parsed = Content::Parse(source);
    if (auto* error = std::get_if<ContentError>(&parsed)) FAIL() << error->Message();
    const auto error = std::get<Content>(parsed).Build(screen);
    ASSERT_FALSE(error.has_value()) << error->Message();
}

TEST(SavedKeysTest, ShippedContentFormsNoKeyTwice) {
    Services services;
    Screen screen(services, GameComponents());
    BuildContent(screen, [](test::ContentFiles&) {});
    const std::vector<SavedKeyDecl> all = GameComponents().SavedKeys();
    EXPECT_EQ(Lines(Clashes(all, screen)), "");
}

// A formed key names a kind the game has, whose every entry gives a name to form it from;
// otherwise the clash check would pass over that kind's keys without a word.
TEST(SavedKeysTest, FormedKeysNameAKindWithNamedEntries) {
    Services services;
    Screen screen(services, GameComponents());
    BuildContent(screen, [](test::ContentFiles&) {});
    for (const SavedKeyDecl& decl : GameComponents().SavedKeys()) {
        if (decl.IsFormed()) {
            EXPECT_NE(GameComponents().Find(decl.kind), nullptr) << decl.owner << " forms keys from " << decl.kind;
            for (const Component* entry : screen.ComponentsOfType(decl.kind)) {
                EXPECT_NE(entry->ContentName(), "") << "a " << decl.kind << " without a content name";
            }
        } else {
            EXPECT_NE(decl.prefix, "") << decl.owner << " declares a key without a spelling";
        }
    }
}

// ---- a content entry named so that one of its keys is another's ----

std::string EntryName(const test::ContentFiles& files, const std::string& file, const char* field) {
    return Json::parse(files.at(file))["entries"].at(0).at(field).get<std::string>();
}

// Adds to bars.json a copy of its first entry under `name`.
void AddBar(test::ContentFiles& files, const std::string& name) {
    Json bars = Json::parse(files.at("core/catalogue/bars.json"));
    Json bar = bars["entries"].at(0);
    bar["_name"] = name;
    bars["entries"].push_back(bar);
    files.at("core/catalogue/bars.json") = bars.dump();
}

// A new bar's value is saved under its bare name, so a name that is already a key clashes.
struct NamedEntryCase {
    const char* name;
    std::function<std::string(const test::ContentFiles&)> barName;  // from the shipped files
    bool clashes;
};

void PrintTo(const NamedEntryCase& c, std::ostream* out) { *out << c.name; }

class NamedEntryTest : public ::testing::TestWithParam<NamedEntryCase> {};

TEST_P(NamedEntryTest, ClashesOnlyWhenItsKeyIsAnothers) {
    const NamedEntryCase& c = GetParam();
    std::string barName;
    Services services;
    Screen screen(services, GameComponents());
    BuildContent(screen, [&](test::ContentFiles& files) {
        barName = c.barName(files);
        AddBar(files, barName);
    });
    const std::vector<SavedKeyDecl> all = GameComponents().SavedKeys();
    const std::string report = Lines(Clashes(all, screen));
    if (!c.clashes) {
        EXPECT_EQ(report, "") << "a bar named " << barName;
        return;
    }
    // The report names the key and the entry that formed it.
    EXPECT_NE(report.find("\"" + barName + "\" (formed from Bar \"" + barName + "\")"), std::string::npos) << report;
}

const std::string kBars = "core/catalogue/bars.json";
const std::string kSkills = "career/catalogue/skills.json";

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedEntryTest,
    ::testing::Values(
        // An int over the money's float.
        NamedEntryCase{"FixedKeyOfAnotherType", [](const auto&) { return std::string(kMoney.name); }, true},
        // Same type and owner, yet the bar and the effects switch would share one value.
        NamedEntryCase{"FixedKeyOfItsOwnSubsystem", [](const auto&) { return std::string(kSound.name); }, true},
        NamedEntryCase{"AnotherBarsMaximum",
                       [](const auto& files) { return kBarMax.Key(EntryName(files, kBars, "_name")); }, true},
        NamedEntryCase{"ASkillsLevel",
                       [](const auto& files) { return kSkillLevel.Key(EntryName(files, kSkills, "_skillName")); },
                       true},
        NamedEntryCase{"ANameOfItsOwn", [](const auto&) { return std::string("stamina"); }, false}));

// ---- the declarations among themselves ----

struct DeclarationsCase {
    const char* name;
    std::vector<SavedKeyDecl> decls;
    bool clash;
};

void PrintTo(const DeclarationsCase& c, std::ostream* out) { *out << c.name; }

class DeclarationsTest : public ::testing::TestWithParam<DeclarationsCase> {};

TEST_P(DeclarationsTest, ClashWhenTwoShareASpelling) {
    const DeclarationsCase& c = GetParam();
    Services services;
    Screen screen(services, GameComponents());
    const std::string report = Lines(Clashes(c.decls, screen));
    EXPECT_EQ(report.empty(), !c.clash) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationsTest,
    ::testing::Values(
        DeclarationsCase{"OtherType", {kLevel.Declared("player"), SavedFloat{"level", 1}.Declared("player")}, true},
        DeclarationsCase{"OtherOwner", {kLevel.Declared("player"), SavedInt{"level", 1}.Declared("career")}, true},
        DeclarationsCase{"DeclaredTwice", {kLevel.Declared("player"), kLevel.Declared("player")}, true},
        DeclarationsCase{"OneLetterApart", {kLevel.Declared("player"), SavedInt{"levels", 1}.Declared("player")},
                         false}));

// ---- what the game writes ----

// The declaration and entry a stored key belongs to, of the type it holds; none for a stray key.
const SpelledKey* Declaration(const std::vector<SpelledKey>& keys, const StoreEntry& entry) {
    static constexpr SavedType kHeld[] = {SavedType::Int, SavedType::Float, SavedType::String};
    for (const SpelledKey& key : keys) {
        if (key.spelling == entry.key && key.decl->type == kHeld[entry.value.index()]) return &key;
    }
    return nullptr;
}

// A session that touches every subsystem: a name and a country, an avatar, a meal, a night, a
// shift, a skill, a lesson, a house and a room, both switches, the wealth report and the rating
// prompt's answer.
TEST(SavedKeysTest, EveryKeyTheGameWritesIsDeclaredWithItsType) {
    test::RunnerGame game;
    test::PlayThroughTheSubsystems(game, "Ada");
    game.Wait(92);
    game.Run("click >RateUs:false");

    const std::vector<SavedKeyDecl> all = GameComponents().SavedKeys();
    const std::vector<SpelledKey> keys = SpellAll(all, game.GetScreen());
    std::vector<std::string> stray;
    for (const StoreEntry& entry : game.Store().Entries()) {
        if (!Declaration(keys, entry)) stray.push_back(entry.key);
    }
    EXPECT_EQ(Lines(stray), "");
    // One key of each subsystem, so that a session that stops short cannot pass unnoticed.
    const std::string skill = game.First<Skill>().ContentName();
    const std::string language = game.First<LearnLanguage>().ContentName();
    const std::string expected[] = {std::string(kMoney.name), std::string(kXp.name), std::string(kSelectedAvatar.name),
                                    std::string(kSound.name),  std::string(kMusic.name), kSkillLevel.Key(skill),
                                    kLanguageLearnt.Key(language), std::string(kSelectedHouse.name),
                                    kRoomSold.Key(game.First<Room>().ContentName()), std::string(kIsRated.name),
                                    std::string(kServicesLife.name)};
    for (const std::string& written : expected) {
        EXPECT_TRUE(game.Store().HasKey(written)) << written << " was not written";
    }
}

// Every button of every catalogue row of the shipped content, pressed once the way a player
// reaches it (goto, then click), in a life rich enough for most presses to be taken: whatever
// the game then holds is a declared key of the type it was declared with.
TEST(SavedKeysTest, EveryCatalogueRowsButtonWritesOnlyDeclaredKeys) {
    test::RunnerGame game;
    game.Load({"money float 10000000", "gem int 1000000", "level int 100", "companyName string Acme"});
    game.Run("type @nameInput Ada");
    game.Run("select @countriesDropdown 1");
    game.Run("click >StartGame");
    const std::vector<GameShownView> gameShown = GameShownViews(game.GetScreen());
    std::vector<std::string> presses;
    std::function<void(SceneObject&, bool)> collect = [&](SceneObject& object, bool inEntry) {
        for (const auto& component : object.Components()) inEntry = inEntry || !component->ContentName().empty();
        if (inEntry && object.button && !ViewHolding(gameShown, object)) presses.push_back(ScenePathOf(object));
        for (const auto& child : object.Children()) collect(*child, inEntry);
    };
    collect(game.GetScreen().Root(), false);
    ASSERT_GT(presses.size(), 50u);
    for (const std::string& path : presses) {
        SCOPED_TRACE(path);
        // A row an earlier press took off the shop (a house bought) has nothing left to press;
        // that every button can be reached is the goto test's.
        if (game.TryRun("goto " + path)) continue;
        game.Run("click " + path);
        // What the press opened over the screen is closed again, as a player would.
        for (const char* close : {"@errorObject/CloseButton", "//LevelUpOk", "//VacationClose"}) {
            auto found = ResolveScenePath(game.GetScreen(), close);
            SceneObject* button = std::holds_alternative<SceneObject*>(found) ? std::get<SceneObject*>(found) : nullptr;
            if (button && button->ActiveInHierarchy()) game.Host().Click(*button);
        }
    }

    const std::vector<SpelledKey> keys = SpellAll(GameComponents().SavedKeys(), game.GetScreen());
    std::vector<std::string> stray;
    for (const StoreEntry& entry : game.Store().Entries()) {
        if (!Declaration(keys, entry)) stray.push_back(entry.key);
    }
    EXPECT_EQ(Lines(stray), "");
    // The presses were taken: a hobby item's mark, a skill's level and a room's sale are among
    // what they wrote.
    EXPECT_TRUE(game.Store().HasKey(kHobbyItemBought.Key(game.First<HobbyItem>().ContentName())));
    EXPECT_TRUE(game.Store().HasKey(kSkillLevel.Key(game.First<Skill>().ContentName())));
    EXPECT_TRUE(game.Store().HasKey(kRoomSold.Key(game.First<Room>().ContentName())));
}

// ---- reading through a declaration ----

// A value saved with another type reads as the declaration's default, as a missing one does.
TEST(SavedKeysTest, AValueOfAnotherTypeReadsAsTheDefault) {
    MemoryStore store;
    store.SetString(kMoney.name, "lots");
    store.SetFloat(kLevel.name, 7.5f);
    store.SetInt(kPlayerName.name, 3);
    store.SetString(kBarMax.Key("hunger"), "full");
    store.SetFloat(kLanguageLearnt.Key("French"), 50.f);
    EXPECT_EQ(kMoney.Get(store), kMoney.defaultValue);
    EXPECT_EQ(kLevel.Get(store), kLevel.defaultValue);
    EXPECT_EQ(kPlayerName.Get(store), kPlayerName.defaultValue);
    EXPECT_EQ(kBarMax.Get(store, "hunger"), kBarMax.defaultValue);
    EXPECT_EQ(kLanguageLearnt.Get(store, "French"), kLanguageLearnt.defaultValue);
}

// ---- the browser's storage ----

// The saved game and the services' records share the browser's storage under two prefixes;
// if one began the other, one store would read the other's entries as its own.
TEST(SavedKeysTest, BrowserStoresKeepApart) {
    ASSERT_NE(kSavedGamePrefix, "");
    ASSERT_NE(kServicesRecordsPrefix, "");
    EXPECT_FALSE(kServicesRecordsPrefix.starts_with(kSavedGamePrefix));
    EXPECT_FALSE(kSavedGamePrefix.starts_with(kServicesRecordsPrefix));
}

}  // namespace
}  // namespace lifelong
