// A life's backup: every value comes back with its type and bits, a life played through the
// subsystems comes back byte for byte after a new life, every bad file is refused with its own
// message and changes nothing, and a browser killed during a restore leaves one life, never a mix.
#include "player/LifeBackup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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
    records.SetInt("lives", 3);
    records.SetString("board.richest.2", "5000 2026-12-31");

    const LifeBackup made = LifeBackup::Of(save, records, "2027-01-01", "1.0");
    const auto read = LifeBackup::Read(made.ToJson(), {});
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

TEST(LifeBackupTest, ABrowserKilledAfterAnyTransactionOfARestoreLeavesTheOldLifeOrTheRestoredOne) {
    const LifeBackup oldLife = Life("Ada", 5);
    const LifeBackup newLife = Life("Bo", 7);
    std::size_t transactions = 0;
    {
        FakeBrowserDatabase database;
        PageStores stores(database);
        oldLife.Replace(stores.save, stores.records);
        database.FinishAll();
        const std::size_t before = database.Written().size();
        newLife.Replace(stores.save, stores.records);
        database.FinishAll();
        transactions = database.Written().size() - before;
    }
    ASSERT_GE(transactions, 1u);
    int oldSaves = 0, newSaves = 0;
    for (int killedAfter = 0; killedAfter <= static_cast<int>(transactions); ++killedAfter) {
        SCOPED_TRACE("killed after " + std::to_string(killedAfter) + " transactions");
        FakeBrowserDatabase database;
        {
            PageStores stores(database);
            oldLife.Replace(stores.save, stores.records);
            database.FinishAll();
            database.DieAfter(killedAfter);
            newLife.Replace(stores.save, stores.records);
            database.FinishAll();
        }
        database.Restart();
        PageStores reopened(database);
        const bool oldSave = SameEntries(reopened.save.Entries(), oldLife.save);
        const bool newSave = SameEntries(reopened.save.Entries(), newLife.save);
        const bool newRecords = SameEntries(reopened.records.Entries(), newLife.records);
        EXPECT_TRUE(oldSave || newSave) << Keys(reopened.save.Entries());
        EXPECT_TRUE(newRecords || SameEntries(reopened.records.Entries(), oldLife.records));
        // The records go first: a restored save always has its own records.
        EXPECT_TRUE(!newSave || newRecords);
        oldSaves += oldSave;
        newSaves += newSave;
    }
    EXPECT_GT(oldSaves, 0);
    EXPECT_GT(newSaves, 0);
}

}  // namespace
}  // namespace lifelong
