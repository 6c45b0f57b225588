// A session on a PostgreSQL database for the boards, through libpq: statements prepared once a
// connection, values always sent apart from the SQL, a broken connection (a restarted
// database) opened again when it is next leased.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "server/SqlSession.h"

struct pg_conn;
struct pg_result;

namespace lifelong {

class PostgresSession : public SqlSession {
public:
    // Connects to `url` ("postgresql://user@host:port/db"); with `makeTables`, makes the tables.
    static std::unique_ptr<PostgresSession> Open(const std::string& url, bool makeTables, std::string& error);
    ~PostgresSession() override;
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;

    std::string Placeholder(int number) const override { return "$" + std::to_string(number); }
    bool Begin() override { return Exec("BEGIN"); }
    bool Commit() override { return Exec("COMMIT"); }
    void Rollback() override { Exec("ROLLBACK"); }
    std::optional<std::vector<SqlRow>> Run(const std::string& sql, const std::vector<SqlValue>& params) override;
    bool LastFailureRetryable() const override { return retryable_; }
    std::string LastError() const override { return lastError_; }
    bool Usable() override;
    std::string_view LockForUpdate() const override { return " FOR UPDATE"; }

private:
    explicit PostgresSession(pg_conn* connection) : connection_(connection) {}
    bool Exec(const std::string& sql);
    // Notes what failed (and whether a new try may pass) when `result` is not a success.
    bool Succeeded(const pg_result* result);
    // The prepared statement's name, preparing it on this connection the first time.
    const std::string* Prepared(const std::string& sql, int paramCount);

    pg_conn* connection_;
    std::map<std::string, std::string, std::less<>> statements_;
    std::string lastError_;
    bool retryable_ = false;
};

}  // namespace lifelong
