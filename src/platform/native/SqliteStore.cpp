// The on-disk saved-state store: opening (with moving a damaged save aside), loading into the
// in-memory copy, and committing each change as it happens.
// Index of this file:
//   [SCHEMA]   the table, SQLite's errors and the ones that say the file is bad
//   [CHECKS]   whether a file is a save of this game, read without writing to it
//   [ASIDE]    a bad save moved aside; what a killed start left; a new save made whole
//   [ROWS]     a row's value as the game wrote it
//   [STORE]    the store: opening, reads, writes, a batch committed in one transaction
//   [LOG]      the write-ahead log folded in at a pause
#include "platform/native/SqliteStore.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace lifelong {

namespace {

namespace fs = std::filesystem;

// "LFLG": marks the file as this game's save, so a database of another program is never
// mistaken for one.
constexpr int kApplicationId = 0x4C464C47;
constexpr int kSchemaVersion = 1;
// Only another process can hold the save locked; don't stall a game action for long.
constexpr int kBusyTimeoutMs = 200;
// The log is folded into the save at a pause once it holds this many pages (of 4 KiB), about
// a few hundred actions' worth, so it stays small and folding it stays quick.
constexpr int kLogPagesToFold = 256;
// A game that never pauses folds it in during a change, but only at this much larger size.
constexpr int kLogPagesWithoutPause = 8192;

// ---- [SCHEMA] ----

std::string CreateSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE entries(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
           " WITHOUT ROWID;"
           "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
           "COMMIT;";
}

// The file names SQLite keeps next to the save while it is open or after a crash.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// The `type` column holds the index of the value's alternative in StoredValue.
enum class ValueType { Int = 0, Float = 1, String = 2 };

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

enum class OpenOutcome {
    Ready,     // a valid save, set up for writing
    NotASave,  // the file is damaged or not this game's: move it aside
    Failed,    // the file may be fine but cannot be used now (locked, disk full, read-only)
};

struct Connection {
    DbHandle db;
    OpenOutcome outcome = OpenOutcome::Failed;
    std::string reason;
};

// SQLite's words, and the system's when a system call failed ("unable to open database file:
// Permission denied"), so a player can tell what to fix.
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) text += std::string(": ") + std::strerror(systemError);
    return text;
}

// Errors that say the file itself is bad, as opposed to the moment or the machine. A file that
// cannot be opened or read right now (no file handles left, a read error, a lock that fails) may
// be a perfectly good save: it is left where it is and the open fails instead.
bool MeansNotASave(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

Connection Fail(Connection connection, OpenOutcome outcome, std::string reason) {
    connection.outcome = outcome;
    connection.reason = std::move(reason);
    return connection;
}

Connection FailWithCode(Connection connection, int rc) {
    std::string reason = ErrorText(connection.db.get(), rc);
    return Fail(std::move(connection), MeansNotASave(rc) ? OpenOutcome::NotASave : OpenOutcome::Failed,
                std::move(reason));
}

// Runs a query and hands its first row, if any, to `read`.
template <typename Read>
int QueryFirstRow(sqlite3* db, const char* sql, Read read) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StatementHandle statement(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        read(statement.get());
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    out.clear();
    return QueryFirstRow(db, sql, [&](sqlite3_stmt* row) { out = ColumnText(row, 0); });
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
    out = 0;
    return QueryFirstRow(db, sql, [&](sqlite3_stmt* row) { out = sqlite3_column_int64(row, 0); });
}

// ---- [CHECKS] ----

// Whether the tables are this game's; the database has at least one object.
std::optional<std::string> SchemaProblem(sqlite3* db, int& rc) {
    long long applicationId = 0;
    long long version = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) {
        return ErrorText(db, rc);
    }
    if (applicationId != kApplicationId) {
        return "it belongs to another program";
    }
    if (version != kSchemaVersion) {
        return "it has save format " + std::to_string(version) + ", this game reads format " +
               std::to_string(kSchemaVersion);
    }
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid",
                            -1, &raw, nullptr);
    StatementHandle statement(raw);
    if (rc != SQLITE_OK) {
        return ErrorText(db, rc);
    }
    std::string columns;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        columns += ColumnText(statement.get(), 0);
        columns += sqlite3_column_int(statement.get(), 1) ? "* " : " ";
    }
    if (rc != SQLITE_DONE) {
        return ErrorText(db, rc);
    }
    rc = SQLITE_OK;
    if (columns != "key* type value ") {
        return "its entries table is missing or has other columns";
    }
    return std::nullopt;
}

// The integrity check lists its findings on many lines; a log line wants the start of them.
std::string OneLine(const std::string& text) {
    constexpr std::size_t kMaxLength = 200;
    std::string line;
    for (char c : text.substr(0, kMaxLength)) {
        line += c == '\n' ? std::string("; ") : std::string(1, c);
    }
    return text.size() > kMaxLength ? line + "..." : line;
}

// Reads the file without writing to it, so a file that turns out bad is moved aside as it was.
Connection Validate(Connection connection, bool& isEmpty) {
    sqlite3* db = connection.db.get();
    std::string check;
    int rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        return FailWithCode(std::move(connection), rc);
    }
    if (check != "ok") {
        return Fail(std::move(connection), OpenOutcome::NotASave,
                    "integrity check: " + OneLine(check));
    }
    long long objects = 0;
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) {
        return FailWithCode(std::move(connection), rc);
    }
    isEmpty = objects == 0;
    if (!isEmpty) {
        if (std::optional<std::string> problem = SchemaProblem(db, rc)) {
            if (rc != SQLITE_OK) {
                return FailWithCode(std::move(connection), rc);
            }
            return Fail(std::move(connection), OpenOutcome::NotASave, *problem);
        }
    }
    connection.outcome = OpenOutcome::Ready;
    return connection;
}

// From here on the file is known to be a save; a failure is the machine's, not the file's.
Connection SetUpForWriting(Connection connection, bool isEmpty) {
    sqlite3* db = connection.db.get();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
    if (rc == SQLITE_OK && mode != "wal") {
        return Fail(std::move(connection), OpenOutcome::Failed, "cannot use a write-ahead log");
    }
    // With a write-ahead log, NORMAL hands every commit to the kernel before the call returns,
    // so a killed or crashed game loses nothing; only a power cut can drop the last changes,
    // and the file stays consistent. FULL adds an fsync per change, about ten times slower
    // than the whole rest of a game action's save.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && isEmpty) {
        rc = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        std::string reason = ErrorText(db, rc);
        return Fail(std::move(connection), OpenOutcome::Failed, std::move(reason));
    }
    connection.outcome = OpenOutcome::Ready;
    return connection;
}

Connection Connect(const std::string& path) {
    Connection connection;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    connection.db.reset(raw);
    if (rc != SQLITE_OK) {
        return FailWithCode(std::move(connection), rc);
    }
    sqlite3* db = connection.db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing would otherwise fold the write-ahead log into a file we may be about to move
    // aside; it is switched back on once the file is known to be good.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool isEmpty = false;
    connection = Validate(std::move(connection), isEmpty);
    if (connection.outcome != OpenOutcome::Ready) {
        return connection;
    }
    return SetUpForWriting(std::move(connection), isEmpty);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// ---- [ASIDE] ----

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// `<path>.corrupt-<UTC time>`, with a counter when that name (or one of its companions) is
// taken, so an earlier moved-aside save is never overwritten.
std::string CorruptPath(const std::string& path) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    for (int attempt = 1;; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool taken = Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || Exists(candidate + suffix);
        }
        if (!taken) {
            return candidate;
        }
    }
}

bool HasCompanions(const std::string& path) {
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(path + suffix)) {
            return true;
        }
    }
    return false;
}

// Moves the file (or the link to it) and its companions to a new corrupt name, given in
// `target`; false with `error` set when something could not be moved.
bool MoveAside(const std::string& path, std::string& target, std::string& error) {
    std::error_code code;
    fs::file_status status = fs::symlink_status(path, code);
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status)) {
        error = "it is not a regular file";
        return false;
    }
    target = CorruptPath(path);
    if (fs::exists(status)) {
        fs::rename(path, target, code);
        if (code) {
            error = "cannot rename it: " + code.message();
            return false;
        }
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(path + suffix)) {
            fs::rename(path + suffix, target + suffix, code);
            if (code) {
                // A new save must never start next to another file's log, which SQLite would
                // apply to it.
                error = "cannot rename " + path + suffix + ": " + code.message();
                return false;
            }
        }
    }
    return true;
}

bool EnsureParentDirectory(const std::string& path, Log& log) {
    fs::path parent = fs::path(path).parent_path();
    std::error_code error;
    if (parent.empty() || fs::is_directory(parent, error)) {
        return true;
    }
    fs::create_directories(parent, error);
    if (error) {
        log.Error("cannot open the save " + path + ": cannot create its folder " +
                  parent.string() + ": " + error.message());
        return false;
    }
    return true;
}

// A write-ahead log with no save beside it belongs to a save that is gone; SQLite would delete
// it when creating the new file, so it is kept aside instead.
bool SetAsideOrphanedCompanions(const std::string& path, Log& log) {
    std::error_code error;
    bool hasSave = fs::exists(path, error) && fs::file_size(path, error) > 0 && !error;
    if (hasSave || !HasCompanions(path)) {
        return true;
    }
    std::string target;
    std::string problem;
    if (!MoveAside(path, target, problem)) {
        log.Error("cannot move the leftover log files of the save " + path + " aside: " + problem);
        return false;
    }
    log.Error("found log files of the save " + path + " without the save; moved them to " +
              target + "-*");
    return true;
}

// The file (and its companions) a start that was killed while making a new save left behind:
// nothing in them was ever the player's.
void RemoveWithCompanions(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    for (const char* suffix : kCompanionSuffixes) fs::remove(path + suffix, ignored);
}

// A new save is made whole under a name of its own and then renamed into place, so a start
// killed while making it never leaves a half-made save, or its journal, at the save's path.
bool CreateNewSave(const std::string& path, Log& log) {
    const std::string making = path + ".new";
    RemoveWithCompanions(making);
    std::string reason;
    {
        Connection connection = Connect(making);
        if (connection.outcome != OpenOutcome::Ready) reason = connection.reason;
    }  // closing folds the write-ahead log into the file and removes it
    std::error_code error;
    if (reason.empty()) {
        fs::rename(making, path, error);
        if (error) reason = "cannot rename " + making + " to it: " + error.message();
    }
    if (reason.empty()) return true;
    RemoveWithCompanions(making);
    log.Error("cannot create the save " + path + ": " + reason);
    return false;
}

// ---- [ROWS] ----

// Key text for a log line: printable, and short even for a huge key.
std::string Printable(std::string_view key) {
    constexpr std::size_t kMaxShown = 60;
    std::string text;
    for (std::size_t i = 0; i < key.size() && i < kMaxShown; ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        }
    }
    return key.size() > kMaxShown ? text + "..." : text;
}

std::string_view ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return data ? std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string_view();
}

// The value of a row as the game wrote it; empty for a row it could not have written.
std::optional<StoredValue> ReadValue(sqlite3_stmt* statement) {
    long long type = sqlite3_column_int64(statement, 1);
    int storage = sqlite3_column_type(statement, 2);
    if (type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER) {
        long long value = sqlite3_column_int64(statement, 2);
        if (value >= INT32_MIN && value <= INT32_MAX) {
            return StoredValue(static_cast<std::int32_t>(value));
        }
    } else if (type == static_cast<int>(ValueType::Float) && storage == SQLITE_INTEGER) {
        // Floats are kept as their bit pattern: SQLite would turn a NaN into NULL.
        long long bits = sqlite3_column_int64(statement, 2);
        if (bits >= 0 && bits <= UINT32_MAX) {
            return StoredValue(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        }
    } else if (type == static_cast<int>(ValueType::String) &&
               (storage == SQLITE_BLOB || storage == SQLITE_TEXT)) {
        return StoredValue(std::string(ColumnBytes(statement, 2)));
    }
    return std::nullopt;
}

int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind NULL, and an empty key or string is still a value.
    if (bytes.empty()) {
        return sqlite3_bind_zeroblob(statement, index, 0);
    }
    return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

int BindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return sqlite3_bind_int(statement, index, *number);
    }
    if (const auto* real = std::get_if<float>(&value)) {
        return sqlite3_bind_int64(statement, index, std::bit_cast<std::uint32_t>(*real));
    }
    return BindBytes(statement, index, std::get<std::string>(value));
}

}  // namespace

// ---- [STORE] ----

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Log& log) {
    if (path.empty()) {
        log.Error("cannot open the save: no file name given");
        return nullptr;
    }
    if (!EnsureParentDirectory(path, log) || !SetAsideOrphanedCompanions(path, log)) {
        return nullptr;
    }
    std::error_code folderCheck;
    if (fs::is_directory(path, folderCheck)) {
        log.Error("cannot open the save " + path + ": it is a folder, not a file");
        return nullptr;
    }
    if (!Exists(path) && !CreateNewSave(path, log)) {
        return nullptr;
    }
    Connection connection = Connect(path);
    if (connection.outcome == OpenOutcome::NotASave && Exists(path)) {
        std::string reason = connection.reason;
        connection.db.reset();
        std::string target;
        std::string problem;
        if (!MoveAside(path, target, problem)) {
            log.Error("the save " + path + " cannot be read (" + reason +
                      ") and cannot be moved aside: " + problem);
            return nullptr;
        }
        log.Error("the save " + path + " cannot be read (" + reason + "); moved it to " + target +
                  " and started a new save");
        connection = Connect(path);
    }
    if (connection.outcome != OpenOutcome::Ready) {
        log.Error("cannot open the save " + path + ": " + connection.reason);
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(connection.db.release(), log));
    if (!store->PrepareStatements() || !store->LoadEntries()) {
        log.Error("cannot read the save " + path + ": " + store->lastError_);
        return nullptr;
    }
    return store;
}

SqliteStore::SqliteStore(sqlite3* db, Log& log) : db_(db), log_(log) {
    // Our own hook replaces SQLite's automatic checkpoint, which would fold the log in (and
    // flush the file) in the middle of whichever change happened to fill it.
    sqlite3_wal_hook(db_, &SqliteStore::OnLogCommit, this);
}

SqliteStore::~SqliteStore() {
    if ((clearPending_ || !unsaved_.empty()) && !WritePending()) {
        log_.Error("the save lost its latest changes: " + lastError_);
    }
    sqlite3_finalize(replace_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

bool SqliteStore::PrepareStatements() {
    struct Wanted {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&replace_, "REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM entries"},
    };
    for (const Wanted& item : wanted) {
        int rc = sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.statement,
                                    nullptr);
        if (rc != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqliteStore::LoadEntries() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &raw, nullptr);
    StatementHandle statement(raw);
    if (rc != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string_view key = ColumnBytes(statement.get(), 0);
        std::optional<StoredValue> value = ReadValue(statement.get());
        if (sqlite3_column_type(statement.get(), 0) != SQLITE_BLOB || !value) {
            // Left in the file untouched: a later game version may know what it is.
            log_.Write(LogLevel::Warning,
                       "ignored an unreadable entry of the save: " + Printable(key));
            continue;
        }
        mirror_.Set(key, std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return mirror_.GetInt(key, defaultValue);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    return mirror_.GetFloat(key, defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return mirror_.GetString(key, defaultValue);
}

void SqliteStore::Write(std::string_view key, StoredValue value) {
    mirror_.Set(key, std::move(value));
    Changed(key);
}

void SqliteStore::Erase(std::string_view key) {
    // Written even when the key is not loaded: the file may hold an entry that was ignored.
    mirror_.DeleteKey(key);
    Changed(key);
}

void SqliteStore::EraseAll() {
    mirror_.DeleteAll();
    unsaved_.clear();
    clearPending_ = true;
    if (!InBatch()) Flush();
}

bool SqliteStore::HasKey(std::string_view key) const { return mirror_.HasKey(key); }

std::vector<StoreEntry> SqliteStore::Entries() const { return mirror_.Entries(); }

void SqliteStore::Changed(std::string_view key) {
    unsaved_.emplace(key);
    if (!InBatch()) Flush();
}

void SqliteStore::Flush() {
    if (!clearPending_ && unsaved_.empty()) return;
    const bool wasBehind = behind_;
    behind_ = !WritePending();
    ReportSync(wasBehind, !behind_);
    // A game that never pauses between actions still keeps its log from growing for ever.
    if (!behind_ && logPages_ >= kLogPagesWithoutPause) Checkpoint();
}

// Brings the file up to the mirror in one transaction: the pending DeleteAll, then every key
// that is behind. On a failure nothing of it reaches the file and all of it stays pending.
bool SqliteStore::WritePending() {
    const bool oneStatement = unsaved_.size() + (clearPending_ ? 1 : 0) == 1;
    bool written = oneStatement || Exec("BEGIN IMMEDIATE");
    if (written && clearPending_) written = Step(deleteAll_);
    for (auto it = unsaved_.begin(); written && it != unsaved_.end(); ++it) written = WriteKey(*it);
    if (written && !oneStatement) written = Exec("COMMIT");
    if (!written) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    clearPending_ = false;
    unsaved_.clear();
    return true;
}

bool SqliteStore::WriteKey(std::string_view key) {
    const StoredValue* value = mirror_.Find(key);
    sqlite3_stmt* statement = value ? replace_ : delete_;
    int rc = BindBytes(statement, 1, key);
    if (rc == SQLITE_OK && value) {
        rc = sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
        if (rc == SQLITE_OK) {
            rc = BindValue(statement, 3, *value);
        }
    }
    if (rc != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return Step(statement);
}

bool SqliteStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool SqliteStore::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    bool done = rc == SQLITE_DONE;
    if (!done) {
        lastError_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(statement);
    // The bound key and value belong to the caller.
    sqlite3_clear_bindings(statement);
    return done;
}

// ---- [LOG] ----

void SqliteStore::Tidy() {
    if (logPages_ >= kLogPagesToFold && !InBatch()) Checkpoint();
}

bool SqliteStore::Checkpoint() {
    int logged = 0;
    int folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    // Another process reading the save may hold some pages back; they are folded in next time.
    if (rc == SQLITE_OK && folded == logged) logPages_ = 0;
    return rc == SQLITE_OK;
}

int SqliteStore::OnLogCommit(void* store, sqlite3*, const char*, int logPages) {
    static_cast<SqliteStore*>(store)->logPages_ = logPages;
    return SQLITE_OK;
}

void SqliteStore::ReportSync(bool wasBehind, bool synced) {
    if (!synced && !wasBehind) {
        log_.Error("could not save the game (" + lastError_ +
                   "); keeping the changes in memory and retrying with the next change");
    } else if (synced && wasBehind) {
        log_.Info("saving works again; all changes are saved");
    }
}

}  // namespace lifelong
