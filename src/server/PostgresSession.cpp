// libpq for the boards. A failure's SQLSTATE says whether trying the transaction again may pass:
// a deadlock (40P01), a serialisation failure (40001) or a lost race to insert one key (23505).
#include "server/PostgresSession.h"

#include <libpq-fe.h>

#include "server/SqlBoardStore.h"

namespace lifelong {

namespace {

// The server ends its messages with a newline, which would break up the one-line errors built
// here. A null `text` gives an empty message.
std::string Trimmed(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

}  // namespace

std::unique_ptr<PostgresSession> PostgresSession::Open(const std::string& url, bool makeTables, std::string& error) {
    // libpq hands back an object even when connecting fails, and null only when it has no memory
    // for one. A failed object still holds the reason and has to be freed with PQfinish, after the
    // message has been copied out of it.
    pg_conn* connection = PQconnectdb(url.c_str());
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        error = "cannot connect to the database: " + Trimmed(connection ? PQerrorMessage(connection) : "out of memory");
        if (connection) PQfinish(connection);
        return nullptr;
    }
    // From here the session owns the connection, so the early return below closes it through the
    // destructor. `error` must be filled before that return, while `lastError_` still exists.
    std::unique_ptr<PostgresSession> session(new PostgresSession(connection));
    // Quiet: a notice such as "relation already exists, skipping" is not the server's business.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    if (makeTables && !session->Exec(SqlBoardStore::Schema("TEXT COLLATE \"C\"", ""))) {
        error = "cannot make the boards' tables: " + session->lastError_;
        return nullptr;
    }
    return session;
}

PostgresSession::~PostgresSession() { PQfinish(connection_); }

// PQreset reconnects with the settings of the first connection. A transaction that was open on the
// broken connection is gone, so this belongs between transactions and not inside one.
bool PostgresSession::Usable() {
    if (PQstatus(connection_) == CONNECTION_OK) return true;
    PQreset(connection_);
    // The names in the map exist only on the old connection. Were they kept, Prepared would return
    // one the new connection does not know and the statement would fail.
    statements_.clear();  // a new connection has prepared nothing
    if (PQstatus(connection_) == CONNECTION_OK) return true;
    lastError_ = Trimmed(PQerrorMessage(connection_));
    return false;
}

bool PostgresSession::Exec(const std::string& sql) {
    PGresult* result = PQexec(connection_, sql.c_str());
    const bool ok = Succeeded(result);
    PQclear(result);
    return ok;
}

// `result` may be null, which libpq reports as a fatal error. The fields read here point into
// `result`, so callers clear it only afterwards. A success leaves the note of the last failure as
// it was.
bool PostgresSession::Succeeded(const pg_result* result) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
    // The primary message only: the detail of a failure may quote a row's values.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    lastError_ = Trimmed(primary ? primary : PQerrorMessage(connection_));
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    // An error libpq raises itself, such as a lost connection, usually has no SQLSTATE: `code` is
    // then empty and the failure counts as final.
    retryable_ = code == "40P01" || code == "40001" || code == "23505";
    return false;
}

// The pointer stays good until Usable clears the map, since a std::map does not move its entries
// when others are added.
const std::string* PostgresSession::Prepared(const std::string& sql, int paramCount) {
    if (const auto found = statements_.find(sql); found != statements_.end()) return &found->second;
    // The map only grows or is emptied along with the connection, so its size is a name not yet
    // used: s0, then s1. A statement that fails to prepare is not added, and its number is used
    // again.
    const std::string name = "s" + std::to_string(statements_.size());
    PGresult* result = PQprepare(connection_, name.c_str(), sql.c_str(), paramCount, nullptr);
    const bool ok = Succeeded(result);
    PQclear(result);
    if (!ok) return nullptr;
    return &statements_.emplace(sql, name).first->second;
}

std::optional<std::vector<SqlRow>> PostgresSession::Run(const std::string& sql, const std::vector<SqlValue>& params) {
    const std::string* name = Prepared(sql, static_cast<int>(params.size()));
    if (!name) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params) {
        texts.push_back(std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value))
                                                                    : std::get<std::string>(value));
    }
    // Pointers are taken only once `texts` is complete; a string added later could move the others
    // and leave these dangling.
    std::vector<const char*> values;
    std::vector<int> lengths;
    // Format 0 means text, so integers travel as decimal digits and the database converts them to
    // the type it inferred for each parameter.
    std::vector<int> formats(texts.size(), 0);
    for (const std::string& text : texts) {
        values.push_back(text.c_str());
        lengths.push_back(static_cast<int>(text.size()));
    }
    PGresult* result = PQexecPrepared(connection_, name->c_str(), static_cast<int>(values.size()), values.data(),
                                      lengths.data(), formats.data(), 0);
    if (!Succeeded(result)) {
        PQclear(result);
        return std::nullopt;
    }
    std::vector<SqlRow> rows;
    for (int r = 0; r < PQntuples(result); ++r) {
        SqlRow row;
        for (int c = 0; c < PQnfields(result); ++c) {
            // The length is passed so that the copy does not depend on a terminator. An SQL NULL
            // arrives as an empty string, just like an empty text.
            row.emplace_back(PQgetvalue(result, r, c), static_cast<std::size_t>(PQgetlength(result, r, c)));
        }
        rows.push_back(std::move(row));
    }
    PQclear(result);
    return rows;
}

}  // namespace lifelong
