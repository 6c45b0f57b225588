// A life's backup: every value comes back with its type and bits, a life played through the
// subsystems comes back byte for byte after a new life, every bad file is refused with its own
// message and changes nothing, and a browser killed during a restore leaves one life, never a mix.
#include "player/LifeBackup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../platform/web/FakeBrowserDatabase.h"
#include "../platform/web/FakeBrowserStorage.h"
#include "../support/ContentValues.h"
#include "../support/GameFixture.h"
#include "../support/LifeSession.h"
#include "../support/Popup.h"
#include "player/Food.h"
#include "career/House.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Room.h"
#include "career/Skill.h"
#include "family/Person.h"
#include "family/Pet.h"
#include "player/LifeBackupPanel.h"
#include "core/JsonValue.h"
#include "platform/MemoryStore.h"
#include "platform/web/PageSaves.h"
#include "core/Bar.h"
#include "player/PlayerKeys.h"
#include "career/HobbiesKeys.h"

namespace lifelong {
namespace {

using test::ContentJson;

float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Same keys, types and bits, in the same order.
bool SameEntries(const std::vector<StoreEntry>& a, const std::vector<StoreEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StoreEntry& x, const StoreEntry& y) {
        return x.key == y.key && SameStoredValue(x.value, y.value);
    });
}

std::string Keys(const std::vector<StoreEntry>& entries) {
    std::string keys;
    for (const StoreEntry& entry : entries) keys += entry.key + " ";
    return keys;
}

TEST(LifeBackupTest, EveryValueComesBackWithItsTypeAndBits) {
    MemoryStore save, records;
    const float floats[] = {0.f, -0.f, 0.1f, -3000.5f, 1e-45f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), FromBits(0x7fc12345), FromBits(0xff800001)};
    for (std::size_t i = 0; i < std::size(floats); ++i) save.SetFloat("float_" + std::to_string(i), floats[i]);
    save.SetInt("int_min", INT32_MIN);
    save.SetInt("int_max", INT32_MAX);
    save.SetString("empty", "");
    save.SetString("odd text", std::string("\"q\" \\ \n\t\x01 Zoë 👶 <b>b</b> \0end", 34));
    save.SetString("key \"with\" quotes\n", "v");
    save.SetString("broken text", "\xC3(\xFF\xED\xA0\x80");  // not UTF-8: kept as bytes
    // Keys that are not UTF-8 either, such as a name typed through a Latin-1 terminal.
    save.SetString("\xC7ocuk\xFF_relation", "\xE7");
    save.SetInt("child_\xFE", 1);
    records.SetInt("lives", 3);
    records.SetString("board.richest.2", "5000 2026-12-31");
    records.SetString("life.3.name.\xE9", "Zo\xEB");

    const LifeBackup made = LifeBackup::Of(save, records, "2027-01-01", "1.0");
    const std::string text = made.ToJson();
    EXPECT_TRUE(JsonValue::IsUtf8(text));
    const auto read = LifeBackup::Read(text, {});
    ASSERT_TRUE(std::holds_alternative<LifeBackup>(read));
    const LifeBackup& back = std::get<LifeBackup>(read);
    EXPECT_TRUE(SameEntries(back.save, save.Entries())) << Keys(back.save);
    EXPECT_TRUE(SameEntries(back.records, records.Entries()));
    EXPECT_EQ(back.date, "2027-01-01");
    EXPECT_EQ(back.gameVersion, "1.0");
}

TEST(LifeBackupTest, TheFileIsNamedAfterThePlayerInWhatEveryFileSystemTakes) {
    struct Case {
        std::string name, file;
    };
    const Case cases[] = {
        {"Ada", "lifelong-Ada-2027-01-01.json"},
        {"Ada Lovelace", "lifelong-Ada-Lovelace-2027-01-01.json"},
        {"../..\\etc/passwd", "lifelong-etc-passwd-2027-01-01.json"},
        {"<b>Zoë</b>: \"x\"?*|", "lifelong-b-Zoë-b-x-2027-01-01.json"},
        {"Ёжик", "lifelong-Ёжик-2027-01-01.json"},
        {"", "lifelong-life-2027-01-01.json"},
        {" . ", "lifelong-life-2027-01-01.json"},
        {std::string(60, 'a'), "lifelong-" + std::string(40, 'a') + "-2027-01-01.json"},
        // Cut at a whole letter, never inside one.
        {std::string(39, 'a') + "ёё", "lifelong-" + std::string(39, 'a') + "ё-2027-01-01.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(LifeBackup::FileName(c.name, "2027-01-01"), c.file) << c.name;
}

LifeBackupPanel& Panel(test::TestGame& game) { return game.First<LifeBackupPanel>(); }

std::optional<std::string> Restore(test::TestGame& game, const std::string& text) {
    std::optional<std::string> refused;
    game.Host().Act([&] { refused = Panel(game).RestoreFrom(text); });
    return refused;
}

// The later subsystems, with money enough for all of them: a wedding and a child, a pet's meal,
// a company through one batch, a share, a post and a bet.
void PlayTheRestOfALife(test::RunnerGame& game) {
    const std::string person = game.First<Person>().ContentName();
    const std::string pet = game.First<Pet>().ContentName();
    game.Load({"money float 3000000", "gem int 20", person + "_relation int 89", pet + "_slider float 80"});
    game.Run("goto %Person:" + person);
    game.Run("click %Person:" + person);
    game.Run("click >Love");
    game.Run("click >Kiss");
    game.Run("click >Love");
    game.Run("click MarryButton");
    game.Run("click MarryCashButton");
    game.Run("click //CloseButton");
    game.Run("click BabyButton");
    game.Run("type @childNameInput Leo");
    game.Run("click BabySaveButton");
    game.Run("click //CloseButton");
    game.Run("goto %Pet:" + pet);
    game.Run("click %Pet:" + pet);
    game.Run("click FeedPetButton");
    game.Run("click >OpenPanel:BusinessPanel");
    game.Run("type @_companyNameInput Acme");
    game.Run("click >UnlockCompanyCash");
    game.Run("click //CloseButton");
    game.Run("click BuyProductsButton");
    game.Run("click DeliverGemButton");
    game.Run("click SellProductsButton");
    game.Run("click //CloseButton");
    game.Run("goto StockList/#0/BuyStock");
    game.Run("type StockList/#0/CompanyValue 3");
    game.Run("click StockList/#0/BuyStock");
    game.Run("goto UploadPostButton");
    game.Run("click UploadPostButton");
    game.Run("click //CloseButton");
    game.Run("goto >PlayBet");
    game.Run("type BetValueText 10");
    game.Run("click >PlayBet");
}

// A life through every subsystem, a minute of its clock (the wealth report, the market's
// prices, the story's sample), and values the game writes rarely (a NaN of its own bits, a
// negative zero, a name with markup).
void PlayALife(test::RunnerGame& game) {
    test::PlayThroughTheSubsystems(game, "<color=red>Ada</color>");
    PlayTheRestOfALife(game);
    game.Wait(61);
    game.Run("put oddNumber float nan");
    game.Store().SetFloat("oddBits", FromBits(0x7fa00001));
    game.Store().SetFloat("negativeZero", -0.f);
}

TEST(LifeBackupTest, ALifeComesBackByteForByteAfterANewLife) {
    test::RunnerGame game;
    PlayALife(game);
    // The later subsystems really were played: a wedding, a child, a company.
    ASSERT_EQ(game.Store().GetString("married", ""), game.First<Person>().ContentName());
    ASSERT_EQ(game.Store().GetInt("childCount", 0), 1);
    ASSERT_EQ(game.Store().GetString("companyName", ""), "Acme");
    ASSERT_TRUE(game.Store().HasKey("story_minutes"));
    const std::vector<StoreEntry> save = game.Store().Entries();
    const std::vector<StoreEntry> records = game.Records().Entries();
    ASSERT_FALSE(records.empty());
    const std::string backup = Panel(game).BackupText();

    game.Run("goto //NewLifeConfirmYes");
    game.Run("click //NewLifeConfirmYes");
    game.Wait(3);
    ASSERT_FALSE(game.Store().HasKey("oddBits"));
    game.Store().SetString("keyOfTheNewLife", "gone after the restore");
    game.Records().SetString("achievement.new", "2027-01-02");

    const int reloads = game.Host().Reloads();
    EXPECT_EQ(Restore(game, backup), std::nullopt);
    EXPECT_EQ(game.Host().Reloads(), reloads + 1);  // the game starts again on the restored life
    EXPECT_TRUE(SameEntries(game.Store().Entries(), save)) << Keys(game.Store().Entries());
    EXPECT_TRUE(SameEntries(game.Records().Entries(), records)) << Keys(game.Records().Entries());
    game.Wait(3);
    // A name with markup is the player's own text, shown as typed.
    EXPECT_EQ(game.At("@playerNameText").Text(), "<color=red>Ada</color>");
    // Once it has loaded, the restored life says it is back; the next start says nothing of it.
    EXPECT_TRUE(game.At("@errorObject").ActiveSelf());
    EXPECT_EQ(test::Popup(game).message, test::MessageText("LifeRestored_LN"));
    game.Run("click //ErrorObject/CloseButton");
    game.Host().Reload();
    game.Wait(3);
    EXPECT_FALSE(game.At("@errorObject").ActiveSelf());
}

// A baby named through a Latin-1 terminal: the name and the keys formed from it are not UTF-8,
// and the backup is still a UTF-8 file that gives them back byte for byte.
TEST(LifeBackupTest, ABackupOfKeysThatAreNotUtf8RestoresThem) {
    test::RunnerGame game;
    const std::string person = game.First<Person>().ContentName();
    const std::string latin1 = "Ay\xFE" "e \xC7" "elik";
    game.Load({"playerName string Ada", "money float 3000000", "love string " + person, "married string " + person,
               person + "_relation int 90"});
    game.Run("goto %Person:" + person);
    game.Run("click %Person:" + person);
    game.Run("click BabyButton");
    game.Run("type @childNameInput " + latin1);
    game.Run("click BabySaveButton");
    game.Run("click //CloseButton");
    game.Run("restart");
    game.Wait(3);
    game.Run("goto %Person:" + latin1);
    game.Run("click %Person:" + latin1);
    game.Run("click >Kiss");
    std::vector<StoreEntry> save = game.Store().Entries();
    std::string keys;
    for (const StoreEntry& entry : save) if (!JsonValue::IsUtf8(entry.key)) keys += entry.key + " ";
    ASSERT_FALSE(keys.empty()) << Keys(save);
    const std::string backup = Panel(game).BackupText();
    ASSERT_TRUE(JsonValue::IsUtf8(backup));
    game.Run("goto //NewLifeConfirmYes");
    game.Run("click //NewLifeConfirmYes");
    game.Wait(3);
    EXPECT_EQ(Restore(game, backup), std::nullopt);
    EXPECT_TRUE(SameEntries(game.Store().Entries(), save)) << Keys(game.Store().Entries());
}

// A good backup of a short life, to be spoilt by each case.
ContentJson GoodBackup(test::RunnerGame& game) {
    game.Load({"gem int 12", "playerName string Ada"});
    game.Records().SetInt("lives", 1);
    return ContentJson::parse(Panel(game).BackupText());
}

ContentJson Entry(const std::string& key, const std::string& type, ContentJson value) {
    return {{"key", key}, {"type", type}, {"value", std::move(value)}};
}

// The file's text with `key` set (in place when the save has it), so no case is a key given twice.
std::string With(ContentJson& file, const std::string& key, const std::string& type, ContentJson value) {
    for (ContentJson& entry : file["save"]) {
        if (entry["key"] == key) {
            entry = Entry(key, type, std::move(value));
            return file.dump();
        }
    }
    file["save"].push_back(Entry(key, type, std::move(value)));
    return file.dump();
}

TEST(LifeBackupTest, ABadFileIsRefusedWithItsOwnMessageAndChangesNothing) {
    struct Case {
        std::string what;
        std::function<std::string(ContentJson&)> spoil;  // the file's text from the good backup
        std::string message;
        std::string key;  // named in the message
    };
    const std::string skill = test::EntryNames("career/catalogue/skills.json").front();
    const std::string hobbyItem = kHobbyItemBought.Key(test::EntryNames("career/catalogue/hobbyitems.json").front());
    const std::string pet = test::EntryNames("family/catalogue/pets.json").front();
    const Case cases[] = {
        {"cut short", [](ContentJson& f) { const std::string t = f.dump(); return t.substr(0, t.size() / 2); },
         "BackupNotJson_LN", ""},
        {"not text at all", [](ContentJson&) { return std::string("\x89PNG\r\n\x1a\n", 8); }, "BackupNotJson_LN", ""},
        {"another program's JSON", [](ContentJson&) { return std::string(R"({"money": 5})"); }, "BackupNotOurs_LN", ""},
        {"no save", [](ContentJson& f) { f.erase("save"); return f.dump(); }, "BackupNotOurs_LN", ""},
        {"no date", [](ContentJson& f) { f["date"] = "yesterday"; return f.dump(); }, "BackupNotOurs_LN", ""},
        {"a key twice",
         [](ContentJson& f) { f["save"].push_back(f["save"][0]); return f.dump(); }, "BackupNotOurs_LN", ""},
        {"an entry with more",
         [](ContentJson& f) { f["save"][0]["note"] = 1; return f.dump(); }, "BackupNotOurs_LN", ""},
        {"an unknown type", [](ContentJson& f) { return With(f, "x", "double", 1); }, "BackupNotOurs_LN", ""},
        {"a newer format", [](ContentJson& f) { f["formatVersion"] = 2; return f.dump(); }, "BackupOtherVersion_LN", ""},
        {"a declared float as an int",
         [](ContentJson& f) { return With(f, "money", "int", 5); }, "BackupWrongType_LN",
         "money"},
        {"a declared int as a string",
         [](ContentJson& f) { return With(f, "level", "string", "9"); },
         "BackupWrongType_LN", "level"},
        {"an int that is not whole",
         [](ContentJson& f) { return With(f, "xp", "int", 1.5); }, "BackupWrongType_LN",
         "xp"},
        {"an int past 32 bits",
         [](ContentJson& f) { return With(f, "other", "int", 4294967296LL); },
         "BackupWrongType_LN", "other"},
        {"a float that is no number",
         [](ContentJson& f) { return With(f, "money", "float", "lots"); },
         "BackupWrongType_LN", "money"},
        {"a skill's level as text",
         [skill](ContentJson& f) { return With(f, skill + "_value", "string", "3"); }, "BackupWrongType_LN",
         skill + "_value"},
        {"a hobby item's mark as a number",
         [hobbyItem](ContentJson& f) { return With(f, hobbyItem, "int", 7); }, "BackupWrongType_LN", hobbyItem},
        {"a flag of 2",
         [](ContentJson& f) { return With(f, "sound", "int", 2); }, "BackupOutOfRange_LN",
         "sound"},
        {"negative gems",
         [](ContentJson& f) { return With(f, "gem", "int", -1); },
         "BackupOutOfRange_LN", "gem"},
        {"a 256th child",
         [](ContentJson& f) { return With(f, "childCount", "int", 256); },
         "BackupOutOfRange_LN", "childCount"},
        // Money that is no number would make everything free (money < price is false for NaN).
        {"money that is no number", [](ContentJson& f) { return With(f, "money", "float", "nan:7fc00000"); },
         "BackupOutOfRange_LN", "money"},
        {"endless money", [](ContentJson& f) { return With(f, "money", "float", "inf"); }, "BackupOutOfRange_LN", "money"},
        {"an endless debt", [](ContentJson& f) { return With(f, "money", "float", "-inf"); }, "BackupOutOfRange_LN", "money"},
        {"a pet's health below none",
         [pet](ContentJson& f) { return With(f, pet + "_slider", "float", "-1"); }, "BackupOutOfRange_LN", pet + "_slider"},
        {"earnings that are no number",
         [](ContentJson& f) { return With(f, "story_earned", "float", "nan:ffc00001"); }, "BackupOutOfRange_LN", "story_earned"},
        {"a key in bytes that are no hex",
         [](ContentJson& f) {
             f["save"].push_back({{"key", "zz"}, {"keyType", "bytes"}, {"type", "int"}, {"value", 1}});
             return f.dump();
         },
         "BackupNotOurs_LN", ""},
        {"a key of another form",
         [](ContentJson& f) {
             f["save"].push_back({{"key", "6b"}, {"keyType", "hex"}, {"type", "int"}, {"value", 1}});
             return f.dump();
         },
         "BackupNotOurs_LN", ""},
        {"a key in bytes that another key spells",
         [](ContentJson& f) {
             f["save"].push_back({{"key", "67656d"}, {"keyType", "bytes"}, {"type", "int"}, {"value", 1}});  // "gem"
             return f.dump();
         },
         "BackupNotOurs_LN", ""},
        {"a markup key of the wrong type",
         [](ContentJson& f) {
             With(f, "<b>x", "int", 1);
             return With(f, "level", "float", "1");
         },
         "BackupWrongType_LN", "level"},
        {"over 1 MB", [](ContentJson& f) { return f.dump() + std::string(LifeBackup::kMostBytes, ' '); },
         "BackupTooLarge_LN", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunnerGame game;
        ContentJson file = GoodBackup(game);
        const std::vector<StoreEntry> save = game.Store().Entries();
        const std::vector<StoreEntry> records = game.Records().Entries();
        const int reloads = game.Host().Reloads();

        const auto refused = Restore(game, c.spoil(file));
        const std::string message = test::MessageText(c.message) + (c.key.empty() ? "" : " (" + c.key + ")");
        EXPECT_EQ(refused, message);
        EXPECT_EQ(test::Popup(game).message, message);
        EXPECT_EQ(test::Popup(game).header, test::MessageText("RestoreRefused_LN"));
        EXPECT_EQ(game.Host().Reloads(), reloads);
        EXPECT_TRUE(SameEntries(game.Store().Entries(), save));
        EXPECT_TRUE(SameEntries(game.Records().Entries(), records));
    }
}

TEST(LifeBackupTest, KeysTheGameDoesNotDeclareAndAFileJustUnderTheLimitAreTaken) {
    test::RunnerGame game;
    ContentJson file = GoodBackup(game);
    With(file, "a later version's key", "string", "kept");
    std::string text = With(file, "level", "int", 4);
    text += std::string(LifeBackup::kMostBytes - text.size(), '\n');
    EXPECT_EQ(Restore(game, text), std::nullopt);
    EXPECT_EQ(game.StoredString("a later version's key"), "kept");
    EXPECT_EQ(game.StoredInt("level"), 4);
}

// Text that grows by pieces from `head` while it stays within the limit with `tail` after it.
std::string FilledToTheLimit(const std::string& head, const std::function<std::string(int)>& piece,
                             const std::string& tail) {
    std::string text = head;
    for (int i = 0;; ++i) {
        const std::string next = piece(i);
        if (text.size() + next.size() + tail.size() > LifeBackup::kMostBytes) break;
        text += next;
    }
    return text + tail;
}

std::string Nested(int levels) { return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']'); }

// A second natively; the sanitizers' debug build runs this ten to fifty times slower, and a file
// read in the square of its size still takes minutes there.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMostRestoreSeconds = 5;
#else
constexpr double kMostRestoreSeconds = 1;
#endif

// Whatever its shape, a file of up to the limit is read and checked in time linear in its size:
// each restore, with the reload after a good one, ends within a second.
TEST(LifeBackupTest, TheWidestAndDeepestFilesTheLimitAllowsAreReadInUnderASecond) {
    struct Case {
        std::string what;
        std::function<std::string(const std::string& good)> make;  // from the good backup's text
        std::string message;  // empty when it is restored
        std::string key = {};  // named in the message
    };
    // The good file's text without its closing brace, and a save list's opening.
    auto open = [](const std::string& good) { return good.substr(0, good.rfind('}')); };
    const std::string saveHead = R"({"format": "lifelong-backup", "formatVersion": 1, "date": "2027-01-01", "gameVersion": "1.0", "save": [)";
    auto number = [](int i) { return std::to_string(i); };
    const Case cases[] = {
        {"the file's object as wide as it goes",
         [&](const std::string& good) { return FilledToTheLimit(open(good), [&](int i) { return ",\"x" + number(i) + "\":0"; }, "}"); }, ""},
        {"the widest object with its first name again last",
         [&](const std::string& good) { return FilledToTheLimit(open(good), [&](int i) { return ",\"x" + number(i) + "\":0"; }, ",\"x0\":0}"); },
         "BackupNotJson_LN"},
        {"one entry as wide as it goes",
         [&](const std::string&) {
             return FilledToTheLimit(saveHead + R"({"key": "k", "type": "int", "value": 1)", [&](int i) { return ",\"x" + number(i) + "\":0"; }, R"(}], "records": []})");
         },
         "BackupNotOurs_LN"},
        {"as many entries as fit",
         [&](const std::string&) {
             return FilledToTheLimit(saveHead, [&](int i) { return std::string(i ? "," : "") + R"({"key":"k)" + number(i) + R"(","type":"int","value":)" + number(i) + "}"; }, R"(], "records": []})");
         },
         ""},
        {"as many values as fit, each as deep as the reader goes",
         [&](const std::string&) {
             return FilledToTheLimit(saveHead, [&](int i) { return std::string(i ? "," : "") + R"({"key":"d)" + number(i) + R"(","type":"string","value":)" + Nested(61) + "}"; }, R"(], "records": []})");
         },
         "BackupWrongType_LN", "d0"},
        {"a megabyte of entries, then one level too deep",
         [&](const std::string&) {
             return FilledToTheLimit(saveHead, [&](int i) { return R"({"key":"k)" + number(i) + R"(","type":"int","value":1},)"; }, R"({"key":"deep","type":"int","value":)" + Nested(70) + R"(}], "records": []})");
         },
         "BackupNotJson_LN"},
        {"one name as long as fits",
         [&](const std::string&) { return FilledToTheLimit(saveHead + R"({"key":"playerName","type":"string","value":")", [](int) { return std::string("Ada "); }, R"("}], "records": []})"); },
         ""},
        {"records of nothing but numbers",
         [&](const std::string&) {
             return FilledToTheLimit(saveHead + R"(], "records": [)", [](int i) { return std::string(i ? ",0" : "0"); }, "]}");
         },
         "BackupNotOurs_LN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunnerGame game;
        ContentJson good = GoodBackup(game);
        const std::string text = c.make(good.dump());
        ASSERT_LE(text.size(), LifeBackup::kMostBytes);
        ASSERT_GT(text.size(), LifeBackup::kMostBytes - 1000);
        const auto start = std::chrono::steady_clock::now();
        const auto refused = Restore(game, text);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("restore of %s (%zu bytes): %.0f ms\n", c.what.c_str(), text.size(), seconds * 1000);
        const std::string message = c.message.empty() ? "" : test::MessageText(c.message) + (c.key.empty() ? "" : " (" + c.key + ")");
        EXPECT_EQ(refused.value_or(""), message);
        EXPECT_LT(seconds, kMostRestoreSeconds);
    }
}

// The emptiest save the game makes (a first start's, its language alone), backed up on an English
// device and restored over a Turkish life: the save and records are exactly the file's, the game
// speaks the file's language, and a backup taken then is the same file.
TEST(LifeBackupTest, AnEmptySaveFromADeviceOfAnotherLanguageComesBackAsTheFileIs) {
    std::string file;
    {
        test::RunnerGame english("English");
        ASSERT_EQ(english.Store().Entries().size(), 1u);
        ASSERT_EQ(english.StoredString("systemLanguage"), "English");
        file = Panel(english).BackupText();
    }
    test::RunnerGame turkish("Turkish");
    turkish.Load({"playerName string Ada", "gem int 12"});
    turkish.Records().SetInt("lives", 2);
    ASSERT_EQ(turkish.StoredString("systemLanguage"), "Turkish");
    ASSERT_EQ(Restore(turkish, file), std::nullopt);
    const auto read = LifeBackup::Read(file, {});
    ASSERT_TRUE(std::holds_alternative<LifeBackup>(read));
    EXPECT_TRUE(SameEntries(turkish.Store().Entries(), std::get<LifeBackup>(read).save)) << Keys(turkish.Store().Entries());
    EXPECT_TRUE(turkish.Records().Entries().empty());
    EXPECT_EQ(Panel(turkish).BackupText(), file);
    turkish.Wait(3);
    EXPECT_EQ(turkish.StoredString("systemLanguage"), "English");
    EXPECT_EQ(turkish.At("HomeTabLabel").Text(), test::UiText("tab_home", "en"));
}

TEST(LifeBackupTest, ARefusalSpeaksThePlayersLanguage) {
    test::RunnerGame game("Turkish");
    GoodBackup(game);
    EXPECT_EQ(Restore(game, "{"), test::MessageText("BackupNotJson_LN", "tr"));
    EXPECT_EQ(test::Popup(game).header, test::MessageText("RestoreRefused_LN", "tr"));
}

// Both stores of the page over one database, as the page keeps them (its life long since moved
// out of localStorage).
struct PageStores {
    explicit PageStores(FakeBrowserDatabase& database) : saves(Marked(database), FakeBrowserStorage(), log, SaveNotices{}) {}
    static FakeBrowserDatabase& Marked(FakeBrowserDatabase& database) {
        database.Put(kMarksStore, PageSaves::kMovedMark, "i:1");
        return database;
    }
    Log log;
    PageSaves saves;
    KeyValueStore& save = saves.Save();
    KeyValueStore& records = saves.Records();
};

LifeBackup Life(const std::string& name, int junk) {
    MemoryStore save, records;
    save.SetString("playerName", name);
    for (int i = 0; i < junk; ++i) save.SetInt(name + "_" + std::to_string(i), i);
    records.SetString("life.1.name", name);
    for (int i = 0; i < junk; ++i) records.SetString("board.rich." + name + std::to_string(i), "1 2027-01-01");
    return LifeBackup::Of(save, records, "2027-01-01", "1.0");
}

// The restore as the game runs it: inside the batch of the press or answer that asked for it,
// or on its own.
void RestoreOver(const LifeBackup& life, PageStores& stores, bool inAnAction) {
    if (inAnAction) stores.save.BeginBatch();
    life.Replace(stores.save, stores.records);
    if (inAnAction) stores.save.CommitBatch();
}

// Killed after any transaction and opened again (the next start finishing what it finds), the
// page holds one life: the old save with the old records, or the restored save with the
// restored records.
TEST(LifeBackupTest, ABrowserKilledAfterAnyTransactionOfARestoreLeavesTheOldLifeOrTheRestoredOne) {
    const LifeBackup oldLife = Life("Ada", 5);
    const LifeBackup newLife = Life("Bo", 7);
    for (const bool inAnAction : {false, true}) {
        SCOPED_TRACE(inAnAction ? "inside an action's batch" : "on its own");
        std::size_t transactions = 0;
        {
            FakeBrowserDatabase database;
            PageStores stores(database);
            oldLife.Replace(stores.save, stores.records);
            database.FinishAll();
            const std::size_t before = database.Written().size();
            RestoreOver(newLife, stores, inAnAction);
            database.FinishAll();
            transactions = database.Written().size() - before;
        }
        ASSERT_GE(transactions, 1u);
        int oldLives = 0, newLives = 0;
        for (int killedAfter = 0; killedAfter <= static_cast<int>(transactions); ++killedAfter) {
            SCOPED_TRACE("killed after " + std::to_string(killedAfter) + " transactions");
            FakeBrowserDatabase database;
            {
                PageStores stores(database);
                oldLife.Replace(stores.save, stores.records);
                database.FinishAll();
                database.DieAfter(killedAfter);
                RestoreOver(newLife, stores, inAnAction);
                database.FinishAll();
            }
            database.Restart();
            PageStores reopened(database);
            LifeBackup::FinishRestore(reopened.save, reopened.records);
            database.FinishAll();
            const bool oldOne = SameEntries(reopened.save.Entries(), oldLife.save) &&
                                SameEntries(reopened.records.Entries(), oldLife.records);
            const bool newOne = SameEntries(reopened.save.Entries(), newLife.save) &&
                                SameEntries(reopened.records.Entries(), newLife.records);
            EXPECT_TRUE(oldOne || newOne) << Keys(reopened.save.Entries()) << "/ " << Keys(reopened.records.Entries());
            oldLives += oldOne;
            newLives += newOne;
        }
        EXPECT_GT(oldLives, 0);
        EXPECT_GT(newLives, 0);
    }
}

// A start with no restore under way finds nothing to finish and writes nothing.
TEST(LifeBackupTest, AStartWithNoRestoreUnderWayChangesNothing) {
    MemoryStore save, records;
    save.SetString("playerName", "Ada");
    records.SetInt("lives", 2);
    const std::uint64_t saveWrites = save.Writes(), recordsWrites = records.Writes();
    LifeBackup::FinishRestore(save, records);
    EXPECT_EQ(save.Writes(), saveWrites);
    EXPECT_EQ(records.Writes(), recordsWrites);
}

}  // namespace
}  // namespace lifelong
