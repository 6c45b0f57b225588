// The boards' storage written once in SQL over SqlSession, for SQLite and PostgreSQL alike:
// entries (one per install and board), the rank counts (BoardCounts) and each install's first
// post. Every change is one transaction, tried again when the database says a race lost it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/BoardStore.h"
#include "server/SqlSessions.h"

namespace lifelong {

class SqlBoardStore : public BoardStore {
public:
    // Takes sessions on a database whose tables exist.
    explicit SqlBoardStore(std::unique_ptr<SqlSessions> sessions) : sessions_(std::move(sessions)) {}

    std::optional<PostOutcome> Post(const BoardPost& post) override;
    std::optional<std::vector<RankedEntry>> Top(const std::string& board, int limit, const std::string& viewer) override;
    std::optional<std::optional<Standing>> StandingOf(const std::string& board, const std::string& install,
                                                      int neighbours) override;
    std::optional<std::int64_t> Count(const std::string& board) override;
    std::optional<std::optional<std::int64_t>> FirstPostOf(const std::string& install) override;
    std::optional<std::int64_t> RemoveInstall(const std::string& install) override;
    std::string LastError() const override;

    // The tables and indexes, for a back end to create: `bigText` is the type of the texts and
    // `tail` what follows each key table's definition (SQLite's "WITHOUT ROWID").
    static std::string Schema(const std::string& textType, const std::string& tail);

private:
    enum class Outcome { Done, Failed, Retry };
    Outcome TryPost(SqlSession& session, const BoardPost& post, PostOutcome& outcome);
    Outcome TryRemove(SqlSession& session, const std::string& install, std::int64_t& removed);
    static bool ApplyCounts(SqlSession& session, const std::string& board, std::optional<std::int64_t> before,
                            std::optional<std::int64_t> after);
    // How many entries beat each of the scores, and (last) how many the board holds, asked in one
    // statement: a standing costs the same few round trips to the database however many it ranks.
    static std::optional<std::vector<std::int64_t>> AboveEachAndTotal(SqlSession& session, const std::string& board,
                                                                      const std::vector<std::int64_t>& scores);
    // Ends a failed transaction and says whether another try may pass.
    Outcome Fail(SqlSession& session);
    void Remember(const SqlSession& session);

    std::unique_ptr<SqlSessions> sessions_;
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

}  // namespace lifelong
