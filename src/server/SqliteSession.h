// A session on the boards' SQLite file: WAL (readers never wait for the writer), a write
// lock taken at the start of each writing transaction, statements prepared once a connection.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "server/SqlSession.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lifelong {

class SqliteSession : public SqlSession {
public:
    // Opens (and makes, with the tables) the file; nothing with `error` on failure.
    static std::unique_ptr<SqliteSession> Open(const std::string& path, std::string& error);
    ~SqliteSession() override;
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    std::string Placeholder(int number) const override { return "?" + std::to_string(number); }
    bool Begin() override;
    bool Commit() override;
    void Rollback() override;
    std::optional<std::vector<SqlRow>> Run(const std::string& sql, const std::vector<SqlValue>& params) override;
    bool LastFailureRetryable() const override { return false; }
    std::string LastError() const override { return lastError_; }
    bool Usable() override { return true; }
    std::string_view LockForUpdate() const override { return ""; }

private:
    explicit SqliteSession(sqlite3* db) : db_(db) {}
    bool Exec(const char* sql);
    sqlite3_stmt* Prepared(const std::string& sql);

    sqlite3* db_;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
    std::string lastError_;
};

}  // namespace lifelong
