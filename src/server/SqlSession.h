// One connection to a database, as the boards' SQL needs it: parameterised statements only
// (a value never becomes part of the SQL's text), each row's columns as text, transactions.
// SqliteSession and PostgresSession are the two kinds; SqlBoardStore is written over this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lifelong {

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::string>;

class SqlSession {
public:
    virtual ~SqlSession() = default;

    // "?1" for SQLite, "$1" for PostgreSQL: the statements are written once for both.
    virtual std::string Placeholder(int number) const = 0;
    // A transaction that will write: SQLite takes its write lock at once, so two writers never
    // meet half-way.
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;
    // Every row, or nothing on an error.
    virtual std::optional<std::vector<SqlRow>> Run(const std::string& sql, const std::vector<SqlValue>& params) = 0;
    // Whether the last failure may pass if the whole transaction is tried again (a deadlock, a
    // lost race to insert the same row).
    virtual bool LastFailureRetryable() const = 0;
    virtual std::string LastError() const = 0;
    // Brings a broken connection back (a restarted database); false while it cannot.
    virtual bool Usable() = 0;
    // " FOR UPDATE" where the database locks rows on read; SQLite's write lock covers them.
    virtual std::string_view LockForUpdate() const = 0;
};

}  // namespace lifelong
