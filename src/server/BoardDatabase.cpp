// The two back ends behind SqlBoardStore. The data folder is the server's own (0700).
#include "server/BoardDatabase.h"

#include <cstdlib>
#include <filesystem>

#include "server/PostgresSession.h"
#include "server/SqlBoardStore.h"
#include "server/SqliteSession.h"

namespace lifelong {

bool BoardDatabase::IsPostgresAddress(const std::string& database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::string BoardDatabase::DefaultDataDir() {
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/lifelong-serve";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lifelong-serve";
    return "lifelong-serve-data";
}

std::unique_ptr<BoardStore> BoardDatabase::Open(const std::string& database, const std::string& dataDir,
                                                std::size_t sessions, std::string& error) {
    auto pool = std::make_unique<SqlSessions>();
    if (IsPostgresAddress(database)) {
        bool first = true;
        // The callback opens one session per call and passes true to PostgresSession::Open on its
        // first call only, even if that call fails. It holds `first` and `database` by reference,
        // so it must not be called after Open returns.
        const bool started = pool->Start(sessions, [&](std::string& why) -> std::unique_ptr<SqlSession> {
            auto session = PostgresSession::Open(database, first, why);
            first = false;
            return session;
        }, error);
        if (!started) return nullptr;
        return std::make_unique<SqlBoardStore>(std::move(pool));
    }
    // Any other non-empty value is refused, not read as a file path, so a mistyped address cannot
    // quietly start the server on an SQLite file.
    if (!database.empty()) {
        error = "--database takes a postgresql:// address (without it the boards are kept in SQLite)";
        return nullptr;
    }
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    // A folder that already exists is no error here; `made` is set when the path could not be
    // created.
    if (made) {
        error = "cannot make the data folder " + dataDir + ": " + made.message();
        return nullptr;
    }
    // Replaces the mode of a folder that was there before as well as a new one, ahead of the
    // sessions that open boards.db inside it.
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, made);
    const std::string path = (std::filesystem::path(dataDir) / "boards.db").string();
    if (!pool->Start(sessions, [&](std::string& why) -> std::unique_ptr<SqlSession> {
            return SqliteSession::Open(path, why);
        }, error)) {
        return nullptr;
    }
    return std::make_unique<SqlBoardStore>(std::move(pool));
}

}  // namespace lifelong
