// Opens the boards' storage the command line names: PostgreSQL for a postgresql:// address,
// else the embedded SQLite file boards.db in the server's data folder (made when missing).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/BoardStore.h"

namespace lifelong {

class BoardDatabase {
public:
    // `sessions`: how many connections (one for each answer worker). Nothing, with `error`,
    // when the database cannot be reached or made.
    static std::unique_ptr<BoardStore> Open(const std::string& database, const std::string& dataDir,
                                            std::size_t sessions, std::string& error);
    static bool IsPostgresAddress(const std::string& database);
    // $XDG_DATA_HOME/lifelong-serve, else ~/.local/share/lifelong-serve, else ./lifelong-serve-data.
    static std::string DefaultDataDir();
};

}  // namespace lifelong
