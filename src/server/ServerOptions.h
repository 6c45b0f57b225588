// The command line of lifelong-serve: where to listen, which folder to serve, whether to
// answer only the time request, and where a test keeps the date the time answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lifelong {

struct ParsedServerOptions;

class ServerOptions {
public:
    std::string host = "127.0.0.1";
    int port = 8080;  // 0 asks the system for any free port
    std::string dir = "dist";
    bool timeUrlOnly = false;
    std::string timeFile;  // empty: the time is the system clock's
    // The world boards: kept in SQLite in `dataDir` (empty: BoardDatabase::DefaultDataDir()),
    // or in the PostgreSQL database `database` names; `noBoards` answers none.
    std::string dataDir;
    std::string database;
    bool noBoards = false;
    // Posts a minute; the load test raises the address's, its clients all being 127.0.0.1.
    double installPostsPerMinute = 10;
    double addressPostsPerMinute = 120;

    // `args` are the arguments after the program name.
    static ParsedServerOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();

private:
    static std::optional<int> ParsePort(const std::string& text);
    static std::optional<double> ParseRate(const std::string& text);
};

// The outcome of reading a command line: options to run with, a request for the usage text,
// or a message saying what is wrong.
struct ParsedServerOptions {
    std::optional<ServerOptions> options;
    bool helpWanted = false;
    std::string error;
};

}  // namespace lifelong
