// The on-disk store: the shared store behaviour through a close and reopen, then what only a
// file brings: surviving a killed game, damaged or foreign saves, locked files, failed writes.
#include "platform/native/SqliteStore.h"

#include "../StoreContractTest.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

namespace lifelong {
namespace {

namespace fs = std::filesystem;

// Owns a uniquely named folder from construction to destruction. Copying is deleted because two
// owners would both remove the same folder. Fixtures declare it before their store, so the store
// is closed before the folder goes.
class TempFolder {
public:
    TempFolder() {
        std::string base = ::testing::TempDir();
        // The folder name is appended directly, so the base must end in a slash: "/tmp" becomes
        // "/tmp/", while "/tmp/" stays as it is.
        if (base.empty() || base.back() != '/') {
            base += '/';
        }
        std::string pattern = base + "lifelong-store-XXXXXX";
        // mkdtemp overwrites the six X characters in the buffer itself, so it needs writable data,
        // and pattern holds the real name only after it succeeds.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temporary folder under " + base);
        }
        path_ = pattern;
    }
    ~TempFolder() {
        // The overload taking an error code reports a failed removal there instead of throwing; an
        // exception leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so
    // a caller that must tell missing from empty has to check existence itself.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Truncation drops the old content, which is what lets Truncate() shorten a file through this
    // function. The stream closes on return, so the caller can open the file at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A plain SQLite connection: another program, or another process of the game, on the same file.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) {
        // sqlite3_open normally hands back a handle even when it fails, so the message can be read
        // from it and the destructor still has to close it. The failure is recorded without
        // stopping, since gtest's fatal assertions cannot be used in a constructor.
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        // sqlite3_exec runs several statements separated by semicolons and stops at the first that
        // fails. The error text is allocated by SQLite and must go back through sqlite3_free,
        // which accepts null.
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }

    // Returns the first column of the first row. A failed statement or an empty result records a
    // test failure and gives -1.
    long long QueryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        long long value = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        } else {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        }
        // Must run on both paths: sqlite3_close refuses to close a connection that still has an
        // unfinalized statement. Finalizing null, after a failed prepare, does nothing.
        sqlite3_finalize(statement);
        return value;
    }

    // Closing then leaves the write-ahead log behind, as a crash would.
    void KeepLogOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// Taking the lines empties the log, including lines of other levels that are not returned. Each
// call therefore covers what was logged since the last one, and a test that wants two levels from
// the same stretch cannot get them with two calls.
std::vector<std::string> LinesAt(Log& log, LogLevel level) {
    std::vector<std::string> lines;
    for (const LogLine& line : log.TakeLines()) {
        if (line.level == level) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

// Lets the shared contract tests run against a real file. Members are destroyed in reverse order,
// so the store closes while its log and folder still exist.
class SqliteStoreUnderTest : public StoreUnderTest {
public:
    // path_ can be built from folder_ because folder_ is declared first and so is already
    // constructed.
    SqliteStoreUnderTest() : path_((folder_.Path() / "save.db").string()) { Reopen(); }

    KeyValueStore& Store() override {
        // Reopen() records a failed open but carries on with a null store; throwing here fails the
        // test instead of dereferencing null.
        if (!store_) {
            throw std::runtime_error("the save did not open");
        }
        return *store_;
    }

    void Reopen() override {
        // The old store has to be gone before the new one opens. With the assignment alone, Open
        // would run while the old store still held the file, and the test would not go through a
        // real close.
        store_.reset();
        store_ = SqliteStore::Open(path_, log_);
        EXPECT_NE(store_, nullptr);
        EXPECT_EQ(LinesAt(log_, LogLevel::Error), std::vector<std::string>());
    }

private:
    TempFolder folder_;
    Log log_;
    std::string path_;
    std::unique_ptr<SqliteStore> store_;
};

// The factory makes a new SqliteStoreUnderTest per call, so stores from different calls have
// separate folders and cannot see each other's entries.
INSTANTIATE_TEST_SUITE_P(Sqlite, StoreContractTest,
                         ::testing::Values(StoreBackEnd{
                             "Sqlite", [] { return std::make_unique<SqliteStoreUnderTest>(); }}),
                         BackEndName);

// Gives a test a path in an empty folder, with no store opened yet, so the test can first put
// whatever it likes there. path_ is computed from folder_, which must stay declared before it.
class SqliteStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> Open() { return SqliteStore::Open(path_, log_); }

    std::vector<std::string> Errors() { return LinesAt(log_, LogLevel::Error); }

    // Names in the folder that start with the save's moved-aside name.
    std::set<std::string> CorruptFiles() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
            std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. "save.db" itself fails it, while a moved save and its moved "-wal" both pass.
            if (name.rfind("save.db.corrupt-", 0) == 0) {
                names.insert(name);
            }
        }
        return names;
    }

    // The moved-aside saves themselves, without their log files.
    std::set<std::string> MovedSaves() const {
        // regex_match needs the whole name to fit, so a name ending in "Z" or "Z-1" is a save and
        // one ending in "Z-wal" is not. The optional number tells apart saves moved within the
        // same second.
        static const std::regex kSaveName(R"(save\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
        std::set<std::string> names;
        for (const std::string& name : CorruptFiles()) {
            if (std::regex_match(name, kSaveName)) {
                names.insert(name);
            }
        }
        return names;
    }

    fs::path In(const std::string& name) const { return folder_.Path() / name; }

    TempFolder folder_;
    Log log_;
    std::string path_ = (folder_.Path() / "save.db").string();
};

TEST_F(SqliteStoreTest, CreatesMissingFoldersAndKeepsValuesAcrossRuns) {
    const std::string deepPath = (folder_.Path() / "data" / "lifelong" / "save.db").string();
    {
        // The block closes this store before the path is opened again, so the values checked below
        // come from the disk.
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(deepPath, log_);
        ASSERT_NE(store, nullptr);
        store->SetInt("money", 120);
        store->SetString("name", "Ada");
    }
    EXPECT_TRUE(fs::is_regular_file(deepPath));
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(deepPath, log_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money", 0), 120);
    EXPECT_EQ(store->GetString("name", ""), "Ada");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteStoreTest, EveryChangeSurvivesAKilledProcess) {
    // The child works on a copy of this process's memory, so its gtest failures would not reach
    // the parent. It reports through its exit code or the signal that ended it.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Log childLog;
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, childLog);
        if (!store) {
            // _exit skips destructors. An ordinary return would run the rest of the test in the
            // child and remove the temporary folder the parent is still using.
            _exit(3);
        }
        for (int day = 0; day < 40; ++day) {
            store->SetInt("day." + std::to_string(day), day * day);
        }
        store->DeleteKey("day.7");
        store->SetString("last change", "made just before the kill");
        // No destructor, no close: the process dies the moment the call returns.
        std::raise(SIGKILL);
        // Reached only if raise fails; the status check in the parent then shows an exit instead
        // of a SIGKILL.
        _exit(4);
    }
    int status = 0;
    // Waiting ensures the child is dead and its file locks released before the parent opens the
    // save. A kill loses the process's memory but not what the system already accepted, so this
    // shows that changes are not held back in the process, not that they outlast a power cut.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    for (int day = 0; day < 40; ++day) {
        // Squares are never negative, so -1 can only be the default for a missing key: day 6 must
        // give 36 and the deleted day 7 must give -1.
        EXPECT_EQ(store->GetInt("day." + std::to_string(day), -1), day == 7 ? -1 : day * day);
    }
    EXPECT_EQ(store->GetString("last change", ""), "made just before the kill");
    EXPECT_TRUE(Errors().empty());
}

struct DamagedSave {
    // Also becomes the test's name, so it must be unique in the table and made of letters, digits
    // and underscores.
    std::string name;
    // Puts a bad save at the path, possibly with a write-ahead log beside it.
    std::function<void(const std::string& path)> make;
};

// gtest finds this by argument lookup when it prints the parameter, so it has to live in the same
// namespace as DamagedSave.
void PrintTo(const DamagedSave& save, std::ostream* out) { *out << save.name; }

// The store closes on return, so the caller can damage the file without a live connection noticing
// or writing over it.
void WriteGoodSave(const std::string& path, int entries) {
    Log log;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, log);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < entries; ++i) {
        // Values of 500 bytes make the save span many pages: 300 entries hold 150,000 bytes of
        // values alone, so a cut or a bad page hits real content.
        store->SetString("entry." + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
    }
}

void Truncate(const std::string& path, std::size_t size) {
    // The whole file is read before WriteFile truncates it. A size beyond the end leaves the
    // content unchanged, because substr stops there.
    WriteFile(path, ReadFile(path).substr(0, size));
}

// The cases run from bytes that are no database at all, through broken databases, to healthy ones
// the store must not take for its own. One test body covers them because the required outcome is
// the same.
const DamagedSave kDamagedSaves[] = {
    {"Garbage", [](const std::string& path) {
         // About 8,600 bytes, enough to fill more than two pages of 4096, where TinyGarbage is
         // shorter than even a database header.
         std::string text;
         for (int i = 0; i < 300; ++i) {
             text += "this is not a save, line " + std::to_string(i) + "\n";
         }
         WriteFile(path, text);
     }},
    {"TinyGarbage", [](const std::string& path) { WriteFile(path, "hi"); }},
    {"TruncatedSave", [](const std::string& path) {
         WriteGoodSave(path, 300);
         // Keeps 40 percent, so 200,000 bytes would become 80,000. The header survives and still
         // describes pages that are gone.
         Truncate(path, ReadFile(path).size() * 2 / 5);
     }},
    {"OnlyTheHeaderLeft", [](const std::string& path) {
         WriteGoodSave(path, 10);
         // The header of an SQLite file is exactly 100 bytes, so the file begins like a database
         // but lacks the rest of even its first page.
         Truncate(path, 100);
     }},
    {"OneCorruptPage", [](const std::string& path) {
         WriteGoodSave(path, 300);
         std::string bytes = ReadFile(path);
         // Overwrites bytes 12298 to 12487, which lie in the fourth page when pages are 4096
         // bytes. The header and the file's length stay right, so the damage shows only when that
         // page is read or checked.
         for (std::size_t i = 3 * 4096 + 10; i < 3 * 4096 + 200; ++i) {
             bytes[i] = static_cast<char>(0xA5);
         }
         WriteFile(path, bytes);
     }},
    {"AnotherProgramsDatabase", [](const std::string& path) {
         RawDatabase db(path);
         db.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
     }},
    {"ForeignTableNamedEntries", [](const std::string& path) {
         RawDatabase db(path);
         // Has the table name and the three column names of a save, but leaves application_id and
         // user_version at SQLite's default of 0. The table alone must not be enough to claim the
         // file.
         db.Exec("CREATE TABLE entries(key BLOB PRIMARY KEY, type INTEGER, value)");
     }},
    {"OurMarkOtherColumns", [](const std::string& path) {
         RawDatabase db(path);
         // The reverse of the case above: both numbers are set, but the columns are not those of a
         // save.
         db.Exec("CREATE TABLE entries(id INTEGER PRIMARY KEY, text);"
                 "PRAGMA application_id = 1279675463; PRAGMA user_version = 1");
     }},
    {"NewerSaveFormat", [](const std::string& path) {
         WriteGoodSave(path, 3);
         RawDatabase db(path);
         // Everything but the version number is a good save, so the entries could well be
         // readable. It must still be moved aside whole, not loaded or overwritten.
         db.Exec("PRAGMA user_version = 2");
     }},
    {"ForeignDatabaseWithItsLog", [](const std::string& path) {
         RawDatabase db(path);
         db.Exec("PRAGMA journal_mode = WAL; CREATE TABLE notes(text);"
                 "INSERT INTO notes VALUES('only in the log')");
         // Must be set before db closes at the end of the lambda. Otherwise closing the last
         // connection folds the log in and deletes it, and there would be no "-wal" to move.
         db.KeepLogOnClose();
     }},
};

// Local time far from UTC, so a stamp in local time would not pass for a UTC one.
class SqliteDamagedSaveTest : public SqliteStoreTest,
                              public ::testing::WithParamInterface<DamagedSave> {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // The value is copied because setenv may invalidate the pointer from getenv. An empty
        // optional means TZ was not set at all, which TearDown() restores by unsetting it.
        savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        // POSIX zones count westward, so -5:30 is five and a half hours ahead of UTC: noon UTC is
        // 17:30 here. tzset makes the C library take up the change.
        setenv("TZ", "LLT-5:30", 1);
        tzset();
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Builds the stamp separately from the store, as the expected value. The result has 16
    // characters, eight for the date, "T", six for the time and "Z", so 32 bytes are plenty.
    static std::string UtcStamp(std::time_t time) {
        std::tm utc{};
        gmtime_r(&time, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
        return text;
    }

private:
    std::optional<std::string> savedZone_;
};

TEST_P(SqliteDamagedSaveTest, IsMovedAsideUntouchedAndANewSaveStarts) {
    GetParam().make(path_);
    std::map<std::string, std::string> original;  // suffix -> bytes
    // The "-shm" file is left out since it is just an index that SQLite can rebuild from the log.
    for (const std::string suffix : {"", "-wal"}) {
        if (fs::exists(path_ + suffix)) {
            original[suffix] = ReadFile(path_ + suffix);
        }
    }
    // Without a file here the comparison loop below would have nothing to check and would pass.
    ASSERT_TRUE(original.count(""));
    if (GetParam().name == "ForeignDatabaseWithItsLog") {
        // Guards the case's purpose: without its log it would be one more plain foreign database.
        ASSERT_TRUE(original.count("-wal"));
    }

    std::time_t before = std::time(nullptr);
    std::unique_ptr<SqliteStore> store = Open();
    std::time_t after = std::time(nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());

    std::set<std::string> moved = MovedSaves();
    ASSERT_EQ(moved.size(), 1u);
    const std::string movedName = *moved.begin();
    std::set<std::string> stamps;
    // Opening may cross into a new second, so a stamp from any second between the two clock
    // readings is accepted: readings of 100 and 102 allow three names. No numbered name is
    // allowed, as nothing was moved here before.
    for (std::time_t t = before; t <= after; ++t) {
        stamps.insert("save.db.corrupt-" + UtcStamp(t));
    }
    EXPECT_TRUE(stamps.count(movedName)) << movedName;
    // The log has to take the save's new name plus "-wal", because SQLite finds a log by its
    // database's name. Under another name, the rows held only in the log would be lost to whoever
    // opens the moved save.
    for (const auto& [suffix, bytes] : original) {
        // Not EXPECT_EQ: a failure would print whole database files.
        EXPECT_TRUE(ReadFile(In(movedName + suffix)) == bytes)
            << movedName << suffix << " differs from the file that was moved";
    }

    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path_), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(In(movedName).string()), std::string::npos) << errors[0];

    // A second round shows that the replacement is itself a valid save: it is accepted without an
    // error, keeps its entry and is not moved aside in turn.
    store->SetInt("fresh", 1);
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("fresh", 0), 1);
    EXPECT_EQ(store->Entries().size(), 1u);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(MovedSaves().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Saves, SqliteDamagedSaveTest, ::testing::ValuesIn(kDamagedSaves),
                         [](const auto& info) { return info.param.name; });

TEST_F(SqliteStoreTest, ASecondDamagedSaveNeverReplacesTheFirst) {
    WriteFile(path_, "first damaged save");
    // The temporary store closes at the end of this statement, so the next write replaces the new
    // save with nobody holding it. Both moves usually fall within one second and so compete for
    // the same stamped name.
    ASSERT_NE(Open(), nullptr);
    WriteFile(path_, "second damaged save");
    ASSERT_NE(Open(), nullptr);
    // Compares contents, not names, which depend on the clock. A multiset would also show the same
    // bytes being kept twice.
    std::multiset<std::string> contents;
    for (const std::string& name : MovedSaves()) {
        contents.insert(ReadFile(In(name)));
    }
    EXPECT_EQ(contents, (std::multiset<std::string>{"first damaged save", "second damaged save"}));
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(SqliteStoreTest, LogFilesWithoutTheirSaveAreKeptAside) {
    // A log with no database beside it must neither be fed into the new save nor be deleted.
    WriteFile(path_ + "-wal", "the log of a save that is gone");
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    std::vector<std::string> logs;
    for (const std::string& name : CorruptFiles()) {
        // The length is tested first because subtracting 4 from a shorter size would wrap around
        // to a huge position.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0) {
            logs.push_back(name);
        }
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ReadFile(In(logs[0])), "the log of a save that is gone");
    EXPECT_EQ(Errors().size(), 1u);
}

// A new save is made under another name and renamed into place: a fresh start leaves only the
// save and its write-ahead log, and what a start killed while making one left is cleared away
// without a word, since it never held anything of the player's.
TEST_F(SqliteStoreTest, MakingANewSaveLeavesNoStrayFiles) {
    for (bool killedBefore : {false, true}) {
        SCOPED_TRACE(killedBefore ? "after a start killed while making the save" : "a first start");
        // Emptying the folder this way keeps its name, so path_ stays valid for the second round.
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        if (killedBefore) {
            WriteFile(path_ + ".new", "half a database");
            WriteFile(path_ + ".new-journal", "its journal");
        }
        {
            std::unique_ptr<SqliteStore> store = Open();
            ASSERT_NE(store, nullptr);
            store->SetInt("money", 5);
        }
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
            names.insert(entry.path().filename().string());
        }
        for (const std::string& name : names) {
            EXPECT_TRUE(name == "save.db" || name == "save.db-wal" || name == "save.db-shm") << name;
        }
        // The loop above only rejects unexpected names and would pass on an empty folder.
        EXPECT_TRUE(names.count("save.db"));
        EXPECT_EQ(Open()->GetInt("money", 0), 5);
        EXPECT_TRUE(Errors().empty());
    }
}

// A first start killed at any moment of making its save: the next start opens cleanly, with
// nothing moved aside and nothing to report.
TEST_F(SqliteStoreTest, AFirstStartKilledEarlyLeavesNothingTheNextStartTripsOver) {
    // The delays spread the kill from perhaps before the child reaches Open to probably after it
    // has finished. The exact moment varies between runs, so the checks below must hold wherever
    // it lands.
    for (int delayMicroseconds : {0, 100, 300, 600, 1000, 2000, 4000, 8000}) {
        SCOPED_TRACE(delayMicroseconds);
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            Log childLog;
            std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, childLog);
            // If the child gets this far it dies without closing the store, so the longer delays
            // still test a kill.
            std::raise(SIGKILL);
            _exit(store ? 0 : 3);
        }
        usleep(static_cast<useconds_t>(delayMicroseconds));
        // The child may already be dead. Until waitpid collects it, its process id cannot be
        // reused, so this signal cannot hit a stranger.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::unique_ptr<SqliteStore> store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->Entries().empty());
        // Looks at CorruptFiles(), not MovedSaves(), so a log moved aside on its own would be
        // noticed too.
        EXPECT_TRUE(CorruptFiles().empty());
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(SqliteStoreTest, GivesNullWhenNoSaveCanBeKeptAtThePath) {
    WriteFile(In("plain file"), "x");
    fs::create_directory(In("a folder"));
    const std::string cases[] = {
        (In("plain file") / "save.db").string(),  // its folder cannot be created
        In("a folder").string(),                  // the path is a folder
        "",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE("path '" + path + "'");
        EXPECT_EQ(SqliteStore::Open(path, log_), nullptr);
        // Taking the errors inside the loop makes the count below apply to this path alone.
        std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    }
    // What stands in the way must be left as it was, neither removed nor moved aside to make room
    // for a save.
    EXPECT_TRUE(fs::is_directory(In("a folder")));
    EXPECT_EQ(ReadFile(In("plain file")), "x");
    EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(SqliteStoreTest, ASaveLockedByAnotherProcessIsLeftAlone) {
    {
        std::unique_ptr<SqliteStore> store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("money", 9);
    }
    // Read before the other connection exists and again after it is gone. Closing a file drops the
    // process's POSIX locks on it, so a read in between could release the very lock being tested.
    const std::string bytes = ReadFile(path_);
    {
        RawDatabase other(path_);
        // With a write-ahead log, BEGIN EXCLUSIVE by itself still lets others read. The exclusive
        // locking mode keeps readers out as well.
        other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        EXPECT_EQ(Open(), nullptr);
        std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path_), std::string::npos) << errors[0];
        // In exclusive locking mode the commit does not give up the file lock; closing the
        // connection at the end of the block does.
        other.Exec("COMMIT");
    }
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_TRUE(ReadFile(path_) == bytes) << "the locked save was changed";
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money", 0), 9);
}

// Uses up the process's file handles for as long as it lives, as a phone short of them would.
class FileHandlesUsedUp {
public:
    FileHandlesUsedUp() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        // Lowers only the soft limit, from 1024 to 256 for instance, so the loop below ends
        // quickly. The hard limit is untouched, which lets the destructor raise the soft one again
        // without privileges.
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &low);
        // Opens handles until the system refuses one, and keeps them so they can be given back.
        for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            held_.push_back(fd);
        }
    }
    ~FileHandlesUsedUp() {
        for (int fd : held_) {
            close(fd);
        }
        setrlimit(RLIMIT_NOFILE, &saved_);
    }
    FileHandlesUsedUp(const FileHandlesUsedUp&) = delete;
    FileHandlesUsedUp& operator=(const FileHandlesUsedUp&) = delete;

private:
    rlimit saved_{};
    std::vector<int> held_;
};

TEST_F(SqliteStoreTest, AGoodSaveThatCannotBeOpenedForNowIsLeftAlone) {
    {
        std::unique_ptr<SqliteStore> store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("money", 777);
    }
    const std::string bytes = ReadFile(path_);
    {
        // The block must end before the file is read below, since ReadFile() needs a handle too.
        // Being unable to open a save says nothing about its content, so null is expected here and
        // no move.
        FileHandlesUsedUp noHandles;
        EXPECT_EQ(SqliteStore::Open(path_, log_), nullptr);
    }
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path_), std::string::npos) << errors[0];
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_TRUE(ReadFile(path_) == bytes) << "the save was changed";
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money", 0), 777);
}

// Another connection holding the write lock makes every write of the store fail, as a full
// disk would, until it lets go.
class SqliteWriteFailureTest : public SqliteStoreTest {
protected:
    // Puts two entries in the file before writes are blocked, one for the tests to overwrite and
    // one to delete.
    void SetUp() override {
        store_ = Open();
        ASSERT_NE(store_, nullptr);
        store_->SetInt("kept", 1);
        store_->SetInt("doomed", 2);
    }

    void BlockWrites() {
        blocker_ = std::make_unique<RawDatabase>(path_);
        // IMMEDIATE takes the write lock now, where a plain BEGIN would wait for the first write
        // and block nothing.
        blocker_->Exec("BEGIN IMMEDIATE");
    }
    void UnblockWrites() {
        blocker_->Exec("ROLLBACK");
        blocker_.reset();
    }

    std::unique_ptr<SqliteStore> Reopened() {
        // Closing first gives the old store its last chance to write what is pending; opening
        // first would read the file without it.
        store_.reset();
        std::unique_ptr<SqliteStore> store = Open();
        EXPECT_NE(store, nullptr);
        return store;
    }

    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<RawDatabase> blocker_;
};

TEST_F(SqliteWriteFailureTest, KeepsChangesInMemoryAndSavesThemWithTheNextChange) {
    BlockWrites();
    store_->SetInt("kept", 10);
    store_->SetString("new", "while blocked");
    store_->DeleteKey("doomed");
    EXPECT_EQ(store_->GetInt("kept", 0), 10);
    EXPECT_EQ(store_->GetString("new", ""), "while blocked");
    EXPECT_FALSE(store_->HasKey("doomed"));
    EXPECT_TRUE(store_->HasUnsavedChanges());
    EXPECT_EQ(Errors().size(), 1u);  // once, not for every failed change
    UnblockWrites();

    // An unrelated change is enough to carry the three earlier ones to the file.
    store_->SetInt("later", 3);
    EXPECT_FALSE(store_->HasUnsavedChanges());
    // The Errors() call above emptied the log, so this counts only what was logged since, while
    // saving worked again.
    EXPECT_EQ(LinesAt(log_, LogLevel::Info).size(), 1u);
    std::unique_ptr<SqliteStore> store = Reopened();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("kept", 0), 10);
    EXPECT_EQ(store->GetString("new", ""), "while blocked");
    EXPECT_FALSE(store->HasKey("doomed"));
    EXPECT_EQ(store->GetInt("later", 0), 3);
}

TEST_F(SqliteWriteFailureTest, ADeleteAllThatFailedStillHappensBeforeLaterChanges) {
    BlockWrites();
    // The file still holds "kept" and "doomed" after this fails, so the clearing has to be
    // remembered and replayed ahead of the new entries. Forgotten, it would leave four entries;
    // replayed last, it would leave none.
    store_->DeleteAll();
    store_->SetInt("after clear", 4);
    UnblockWrites();
    store_->SetInt("later", 5);
    std::unique_ptr<SqliteStore> store = Reopened();
    ASSERT_NE(store, nullptr);
    std::vector<StoreEntry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "after clear");
    EXPECT_EQ(entries[1].key, "later");
}

TEST_F(SqliteWriteFailureTest, ClosingSavesWhatEarlierWritesCouldNot) {
    BlockWrites();
    store_->SetInt("kept", 11);
    UnblockWrites();
    // Nothing changed after the lock was released, so the write can only come from closing the
    // store inside Reopened().
    std::unique_ptr<SqliteStore> store = Reopened();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("kept", 0), 11);
}

TEST_F(SqliteStoreTest, ABatchReachesTheFileWhenTheOutermostBatchCommits) {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    // A separate connection sees committed data only, so its count shows what has really reached
    // the file.
    RawDatabase reader(path_);
    store->BeginBatch();
    store->SetInt("money", 10);
    store->BeginBatch();
    store->SetInt("gem", 2);
    // Closes the inner batch only. Both changes must still be waiting, so the reader counts 0 here
    // and 2 after the outer commit.
    store->CommitBatch();
    EXPECT_EQ(reader.QueryInt("SELECT count(*) FROM entries"), 0);
    store->CommitBatch();
    EXPECT_EQ(reader.QueryInt("SELECT count(*) FROM entries"), 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteStoreTest, ABatchThatFailsHalfWayLeavesTheFileAsItWasAndIsSavedLater) {
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("gem", 100);
    RawDatabase other(path_);
    // Keys reach the file in key order: "gem" is written before the refused one, "money" after.
    other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = CAST('level' AS BLOB)"
               " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store->BeginBatch();
    store->SetInt("gem", 90);
    store->SetInt("level", 2);
    store->SetFloat("money", 3200.f);
    store->CommitBatch();
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(Errors().size(), 1u);
    // The new 90 was written before "level" was refused, so reading 100 shows that the whole
    // transaction was rolled back. Keys are stored as blobs, and SQLite never treats a text value
    // as equal to a blob, hence the cast.
    EXPECT_EQ(other.QueryInt("SELECT value FROM entries WHERE key = CAST('gem' AS BLOB)"), 100);
    EXPECT_EQ(other.QueryInt("SELECT count(*) FROM entries"), 1);
    EXPECT_EQ(store->GetInt("gem", 0), 90);

    other.Exec("DROP TRIGGER refuse");
    // Retries the refused batch along with this change, now that the trigger is gone.
    store->SetInt("xp", 5);
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("gem", 0), 90);
    EXPECT_EQ(store->GetInt("level", 0), 2);
    EXPECT_EQ(store->GetFloat("money", 0), 3200.f);
    EXPECT_EQ(store->GetInt("xp", 0), 5);
}

// One run of the folding test; folded is the expected outcome, not an input.
struct LogFoldCase {
    std::string name;
    int changes;
    bool pauseAfter;
    bool folded;
};

// The save file itself only changes when the write-ahead log is folded into it.
TEST_F(SqliteStoreTest, TheLogIsFoldedInAtAPauseOrOnceItIsVeryLarge) {
    // Read together, the cases fix the rule: 2000 changes fold at a pause but not without one, 10
    // do not fold even at a pause, and 9000 fold with no pause at all.
    const LogFoldCase cases[] = {
        {"changes without a pause", 2000, false, false},
        {"the same changes, then a pause", 2000, true, true},
        {"a few changes, then a pause", 10, true, false},
        {"a very long run of changes", 9000, false, true},
    };
    for (const LogFoldCase& item : cases) {
        SCOPED_TRACE(item.name);
        fs::remove(path_);
        // A log left from the previous round would count as one without its save and be reported
        // as an error.
        fs::remove(path_ + "-wal");
        fs::remove(path_ + "-shm");
        std::unique_ptr<SqliteStore> store = Open();
        ASSERT_NE(store, nullptr);
        // Size of a save with no entries. Growth beyond it is the sign that the log was folded in.
        const auto emptySave = fs::file_size(path_);
        for (int i = 0; i < item.changes; ++i) store->SetString("entry." + std::to_string(i), std::string(100, 'x'));
        if (item.pauseAfter) store->Tidy();
        EXPECT_EQ(fs::file_size(path_) > emptySave, item.folded);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(SqliteStoreTest, AnUnreadableEntryIsSkippedButStaysInTheFile) {
    {
        std::unique_ptr<SqliteStore> store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("money", 5);
    }
    {
        RawDatabase db(path_);
        // Values go in by position as key, type and value. Type 0 is an int and 1 a float kept as
        // its bits; 4294967296 is two to the 32nd, one more than 32 bits can hold. The second
        // row's key is text where a blob is expected.
        db.Exec("INSERT INTO entries VALUES"
                " (CAST('unknown type' AS BLOB), 9, 1),"
                " ('a text key', 0, 1),"
                " (CAST('int as text' AS BLOB), 0, 'twelve'),"
                " (CAST('int too big' AS BLOB), 0, 4294967296),"
                " (CAST('float bits too big' AS BLOB), 1, 4294967296)");
    }
    std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money", 0), 5);
    EXPECT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(LinesAt(log_, LogLevel::Warning).size(), 5u);
    store->SetInt("money", 6);
    // This key was skipped on loading, so the store does not list it, yet deleting it must still
    // remove its row.
    store->DeleteKey("int as text");
    store.reset();

    RawDatabase db(path_);
    // One good row and five unreadable ones make six, less the deleted one. Changing "money" must
    // therefore touch its own row and not rewrite the table from memory.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM entries"), 5);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM entries WHERE key = CAST('int as text' AS BLOB)"), 0);
}

}  // namespace
}  // namespace lifelong
