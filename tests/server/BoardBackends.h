// The two storage back ends of the world boards for a test: SQLite in a fresh folder, and the
// PostgreSQL database tools/with-postgres gives (LIFELONG_POSTGRES_URL), emptied first. Without
// that database the PostgreSQL cases are skipped here; ctest runs them through with-postgres.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <libpq-fe.h>

#include "server/BoardDatabase.h"
#include "server/BoardStore.h"

namespace lifelong {

class BoardBackend {
public:
    static constexpr const char* kSqlite = "sqlite";
    static constexpr const char* kPostgres = "postgresql";

    static std::string PostgresUrl() {
        const char* url = std::getenv("LIFELONG_POSTGRES_URL");
        return url ? url : "";
    }

    // The `database` option for the kind, or nothing when it cannot be had here (the test skips).
    static std::optional<std::string> Database(const std::string& kind) {
        if (kind == kSqlite) return std::string();
        if (PostgresUrl().empty()) return std::nullopt;
        Empty(PostgresUrl());
        return PostgresUrl();
    }

    // A data folder of its own for one test.
    static std::filesystem::path FreshFolder() {
        std::random_device seed;
        const auto folder = std::filesystem::temp_directory_path() /
                            ("lifelong-boards-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::remove_all(folder);
        return folder;
    }

    static std::unique_ptr<BoardStore> Open(const std::string& database, const std::filesystem::path& folder,
                                            std::size_t sessions = 4) {
        std::string error;
        auto store = BoardDatabase::Open(database, folder.string(), sessions, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

private:
    // The tables as a new database has them: none.
    static void Empty(const std::string& url) {
        PGconn* connection = PQconnectdb(url.c_str());
        PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
        PQclear(PQexec(connection, "DROP TABLE IF EXISTS board_entries, board_counts, board_installs"));
        PQfinish(connection);
    }
};

inline std::string BackendName(const testing::TestParamInfo<std::string>& info) { return info.param; }

// 32 hex digits from a number, so a test names its installs.
inline std::string InstallId(std::uint64_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(32, '0');
    for (int i = 31; i >= 16 && n > 0; --i, n >>= 4) id[static_cast<std::size_t>(i)] = kHex[n & 15];
    id[0] = 'a';
    return id;
}

}  // namespace lifelong
