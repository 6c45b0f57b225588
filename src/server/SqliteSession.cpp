// SQLite for the boards. synchronous=NORMAL in WAL: a committed post is in the log before it is
// acknowledged, so a killed server loses none; only a power cut can take the last moments.
#include "server/SqliteSession.h"

#include <sqlite3.h>

#include "server/SqlBoardStore.h"

namespace lifelong {

namespace {

// Runs the boards' SQL on one SQLite connection. Open sets up the connection and its tables, and
// Exec runs statements whose rows are not needed, such as the transaction commands. Run takes a
// statement from the cache in Prepared, binds the values and copies each row out as text. Failures
// leave their message in lastError_. A connection waits up to this long for another's lock before
// its statement fails.
constexpr int kBusyMilliseconds = 5000;

}  // namespace

std::unique_ptr<SqliteSession> SqliteSession::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so only one thread may use it at a
    // time; the leases of SqlSessions see to that.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open can still leave a handle to close, and its message must be read first.
        // Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the session owns the handle, so the early return below closes it.
    std::unique_ptr<SqliteSession> session(new SqliteSession(db));
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    const std::string schema = SqlBoardStore::Schema("TEXT", " WITHOUT ROWID");
    if (!session->Exec("PRAGMA journal_mode = WAL") || !session->Exec("PRAGMA synchronous = NORMAL") ||
        !session->Exec(schema.c_str())) {
        error = "cannot prepare " + path + ": " + session->lastError_;
        return nullptr;
    }
    return session;
}

SqliteSession::~SqliteSession() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool SqliteSession::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool SqliteSession::Begin() { return Exec("BEGIN IMMEDIATE"); }
bool SqliteSession::Commit() { return Exec("COMMIT"); }

void SqliteSession::Rollback() {
    // Autocommit is on when no transaction is open, as after a failed BEGIN. A ROLLBACK would then
    // fail and overwrite the message in lastError_.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

sqlite3_stmt* SqliteSession::Prepared(const std::string& sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

std::optional<std::vector<SqlRow>> SqliteSession::Run(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return std::nullopt;
    sqlite3_reset(statement);
    // A reset keeps the old bindings, so a cached statement would otherwise carry values over from
    // its last run.
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            sqlite3_bind_int64(statement, index, *number);
        } else {
            const std::string& text = std::get<std::string>(params[i]);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    std::vector<SqlRow> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        SqlRow row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // NULL becomes an empty string. The length is asked after the text, since fetching the
            // text may convert the value.
            row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                                  : std::string());
        }
        rows.push_back(std::move(row));
    }
    // Ends the statement on errors too, so the cached copy holds no read open until its next use.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    return rows;
}

}  // namespace lifelong
