// The checks, on the server library's own sessions and store.
#include "boards-load/BoardsCheck.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/BoardDatabase.h"
#include "server/BoardCounts.h"
#include "server/PostgresSession.h"
#include "server/SqliteSession.h"

namespace lifelong::load {

namespace {

// One GET on a connection of its own; the body, or "" when it failed.
std::string Get(int port, const std::string& target) {
    // A blocking socket, so connect, send and receive run one after another. A failed connect or a
    // short send leaves `answer` empty, and the status test at the end turns that into "".
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0) {
        // `Connection: close` makes the server end the stream after its answer, so the receive
        // loop can read until 0 and needs no Content-Length.
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char chunk[16384];
            ssize_t got = 0;
            while ((got = ::recv(fd, chunk, sizeof chunk, 0)) > 0) answer.append(chunk, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.1 200", 0) != 0 || headEnd == std::string::npos) return "";
    return answer.substr(headEnd + 4);
}

// Opens a session of the check's own, apart from any store's. The form of `database` picks the
// backend, and `dataDir` counts only for SQLite. Callers take null as failure and report `error`.
std::unique_ptr<SqlSession> SessionOn(const std::string& database, const std::string& dataDir, std::string& error) {
    if (BoardDatabase::IsPostgresAddress(database)) return PostgresSession::Open(database, true, error);
    return SqliteSession::Open(dataDir + "/boards.db", error);
}

// The first cell of the first row as an integer. -1 means a failed query or no row, which the
// COUNT(*) queries here can't be mistaken for.
std::int64_t One(SqlSession& session, const std::string& sql, const std::vector<SqlValue>& params = {}) {
    const auto rows = session.Run(sql, params);
    return rows && !rows->empty() ? std::stoll((*rows)[0][0]) : -1;
}

// The nodes BoardCounts keeps, in SQL.
std::string KeptNodes(int level, const std::string& node) {
    // A node that is a multiple of 256 is left out, except 0 at level 0: at level 1, 513 is kept,
    // 512 and 0 are not. The outer parentheses hold the OR together when a caller adds an AND.
    return "(" + node + " % 256 <> 0" + (level == 0 ? " OR " + node + " = 0" : std::string()) + ")";
}

// Entries `from`..`to` of a made-up board, each a score of its own hash, and the counts anew.
bool Seed(SqlSession& session, std::int64_t from, std::int64_t to) {
    const std::string p1 = session.Placeholder(1);
    const std::string p2 = session.Placeholder(2);
    if (!session.Begin()) return false;
    // The recursion yields one row for each i up to `to`. The multiplication scatters scores below
    // a billion, the same on every run: i = 1 gives 654435761, i = 2 gives 308871522. All counts
    // are then dropped, since they are rebuilt from every entry and not only from this batch.
    bool ok = session.Run("WITH RECURSIVE s(i) AS (SELECT CAST(" + p1 + " AS BIGINT) UNION ALL SELECT i + 1 FROM s WHERE i < " + p2 +
                              ") INSERT INTO board_entries (board, install, name, country, score, tie, posted_at) "
                              "SELECT 'richest_players', 'seed' || i, 'Seed ' || i, '', (i * 2654435761) % 1000000000, "
                              "-i, i FROM s",
                          {from, to})
                  .has_value() &&
              session.Run("DELETE FROM board_counts", {}).has_value();
    for (int level = 0; ok && level < BoardCounts::kLevels; ++level) {
        // An entry's node at a level is its score shifted right by that level's bits.
        // Inconsistency uses the same expression, and the two must stay alike.
        const std::string shift = "(score >> " + std::to_string(BoardCounts::kBitsPerLevel * level) + ")";
        ok = session.Run("INSERT INTO board_counts (board, level, node, n) SELECT board, " + std::to_string(level) +
                             ", " + shift + ", COUNT(*) FROM board_entries GROUP BY board, " + shift + " HAVING " +
                             KeptNodes(level, shift),
                         {})
                 .has_value();
    }
    // A failure in any step skips the commit. The message is read before the rollback, which runs
    // on the same session.
    if (!ok || !session.Commit()) {
        std::fprintf(stderr, "seeding failed: %s\n", session.LastError().c_str());
        session.Rollback();
        return false;
    }
    // Refreshes the planner's statistics after the bulk insert, so the timed reads are planned for
    // the new size. Its result is ignored because the rows are already committed.
    session.Run("ANALYZE", {});
    return true;
}

// Times 400 lookups of random seeded installs, in milliseconds. Returns the median and sets `p99`;
// returns -1, with `p99` untouched, as soon as a read gives no standing.
double TimeRankReads(BoardStore& store, std::int64_t entries, double& p99) {
    std::mt19937_64 random(3);
    std::vector<double> times;
    for (int i = 0; i < 400; ++i) {
        // The number falls in 1..entries, matching the names Seed gives, so each install asked for
        // should exist.
        const std::string install = "seed" + std::to_string(1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(entries)));
        const auto start = std::chrono::steady_clock::now();
        const auto standing = store.StandingOf("richest_players", install, 2);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!standing || !*standing) return -1;
    }
    std::sort(times.begin(), times.end());
    // With 400 times this is index 396, the 397th smallest; the median is index 200.
    p99 = times[times.size() * 99 / 100];
    return times[times.size() / 2];
}

}  // namespace

int BoardsCheck::Missing(int port, const Acknowledged& acknowledged) {
    int missing = 0;
    for (const auto& [where, score] : acknowledged) {
        // With exceptions off, an empty or broken body parses to a discarded value, which is not
        // an object, so a failed request counts as a missing post.
        const auto body = nlohmann::json::parse(Get(port, "/api/boards/" + where.second + "?install=" + where.first),
                                                nullptr, false);
        // A higher score also passes, because `acknowledged` holds only what this run saw
        // confirmed.
        const bool there = body.is_object() && body["you"].is_object() && body["you"]["score"].is_number_integer() &&
                           body["you"]["score"].get<std::int64_t>() >= score;
        if (!there) {
            // Only the first five are printed, but all are counted.
            if (missing < 5) std::printf("  missing: %s on %s (acknowledged %lld)\n", where.first.c_str(),
                                         where.second.c_str(), static_cast<long long>(score));
            ++missing;
        }
    }
    return missing;
}

// A failure to open or to query also comes back as text, so an empty result means that both
// comparisons ran at every level and found nothing.
std::string BoardsCheck::Inconsistency(const std::string& database, const std::string& dataDir) {
    std::string error;
    auto session = SessionOn(database, dataDir, error);
    if (!session) return error;
    // Each kept node's count, made again from the entries, against the one kept; and no count
    // left where no entry is.
    std::int64_t wrong = 0;
    for (int level = 0; level < BoardCounts::kLevels; ++level) {
        const std::string shift = "(e.score >> " + std::to_string(BoardCounts::kBitsPerLevel * level) + ")";
        const std::string made = "SELECT e.board AS board, " + shift + " AS node, COUNT(*) AS c FROM board_entries e "
                                 "GROUP BY e.board, " + shift;
        // The left join keeps nodes that have entries but no count row; they show up as a null
        // `k.n` and count as wrong.
        const std::int64_t differ = One(*session,
            "SELECT COUNT(*) FROM (" + made + ") x LEFT JOIN board_counts k ON k.board = x.board AND k.level = " +
            std::to_string(level) + " AND k.node = x.node WHERE " + KeptNodes(level, "x.node") +
            " AND (k.n IS NULL OR k.n <> x.c)");
        // The other direction, which the query above can't see because it starts from the entries.
        // A row whose count has gone down to 0 is allowed to stay.
        const std::int64_t stray = One(*session,
            "SELECT COUNT(*) FROM board_counts k WHERE k.level = " + std::to_string(level) +
            " AND k.n <> 0 AND NOT EXISTS (SELECT 1 FROM board_entries e WHERE e.board = k.board AND " + shift +
            " = k.node)");
        // Tested before the sum, or a -1 would cancel out a real difference.
        if (differ < 0 || stray < 0) return "the check's queries failed: " + session->LastError();
        wrong += differ + stray;
    }
    if (wrong == 0) return "";
    return std::to_string(wrong) + " counts disagree with the entries";
}

bool BoardsCheck::RankBench(const std::string& database, const std::string& dataDir, std::int64_t entries,
                            double mostP99Ms) {
    std::string error;
    auto store = BoardDatabase::Open(database, dataDir, 1, error);  // makes the folder and the tables
    auto session = store ? SessionOn(database, dataDir, error) : nullptr;
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    session->Run("DELETE FROM board_entries", {});
    session->Run("DELETE FROM board_installs", {});
    double p99 = 0;
    std::int64_t seeded = 0;
    // The board grows instead of being refilled: with a million entries, the first pass adds 1 to
    // 10 and the second 11 to 1000000.
    for (const std::int64_t size : {std::int64_t{10}, entries}) {
        const auto start = std::chrono::steady_clock::now();
        if (!Seed(*session, seeded + 1, size)) return false;
        const double seedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seeded = size;
        const double p50 = TimeRankReads(*store, size, p99);
        if (p50 < 0) return false;
        std::printf("  rank read at %8lld entries: p50 %.3f ms, p99 %.3f ms (seeded in %.1f s)\n",
                    static_cast<long long>(size), p50, p99, seedSeconds);
    }
    // Each pass overwrites `p99`, so the goal is judged on the larger board alone.
    return p99 <= mostP99Ms;
}

}  // namespace lifelong::load
