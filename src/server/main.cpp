// lifelong-serve: serves the browser build of Lifelong, the time its daily rewards ask and the
// world boards on this machine. Quiet apart from the address it prints at start and the count
// of the boards' requests at the end.
#include <iostream>
#include <sys/resource.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/BoardDatabase.h"
#include "server/ServerOptions.h"
#include "server/SiteServer.h"
#include "server/StaticFiles.h"
#include "server/StopSignals.h"
#include "server/TimeAnswer.h"

namespace {

std::string UrlHost(const std::string& host) {
    return host.find(':') == std::string::npos ? host : "[" + host + "]";
}

// Each client connection is a file; the soft limit is often far below what the system allows
// the process, and below the server's cap on connections.
void RaiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lifelong;
    const ParsedServerOptions parsed = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpWanted) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "lifelong-serve: " << parsed.error << "\n" << ServerOptions::Usage();
        return 2;
    }
    const ServerOptions& options = *parsed.options;

    std::optional<StaticFiles> files;
    if (!options.timeUrlOnly) {
        files = StaticFiles::Open(options.dir);
        if (!files) {
            std::cerr << "lifelong-serve: the folder '" << options.dir << "' does not exist or is not a folder\n";
            return 1;
        }
    }

    RaiseOpenFileLimit();
    ServerLimits limits;
    // An answer on PostgreSQL waits on the network for each statement: more workers (each with
    // its connection) keep the database busy while others wait.
    if (BoardDatabase::IsPostgresAddress(options.database)) limits.workers = 16;
    std::unique_ptr<BoardsApi> boards;
    if (!options.timeUrlOnly && !options.noBoards) {
        std::string error;
        const std::string dataDir = options.dataDir.empty() ? BoardDatabase::DefaultDataDir() : options.dataDir;
        std::unique_ptr<BoardStore> store = BoardDatabase::Open(options.database, dataDir, limits.workers, error);
        if (!store) {
            std::cerr << "lifelong-serve: the world boards: " << error << "\n";
            return 1;
        }
        BoardLimits boardLimits;
        boardLimits.installPostsPerMinute = options.installPostsPerMinute;
        boardLimits.addressPostsPerMinute = options.addressPostsPerMinute;
        boardLimits.mostBodyBytes = limits.mostKeptBodyBytes;
        boards = std::make_unique<BoardsApi>(std::move(store), boardLimits);
    }
    SiteServer server(std::move(files),
                      options.timeFile.empty() ? TimeAnswer::SystemClock() : TimeAnswer::FileClock(options.timeFile),
                      limits, std::move(boards));
    std::string error;
    if (!server.Bind(options.host, options.port, error)) {
        std::cerr << "lifelong-serve: " << error << "\n";
        return 1;
    }
    server.Warm();
    // After the server, so it is gone before the server is (its workers block signals of their
    // own accord).
    StopSignals stopSignals;
    const std::string base = "http://" + UrlHost(options.host) + ":" + std::to_string(server.Port()) + "/";
    if (options.timeUrlOnly) {
        std::cout << "Lifelong time is being served on " << base << "api/time" << std::endl;
    } else {
        std::cout << "Lifelong is being served on " << base << std::endl;
    }
    stopSignals.Start([&server] { server.Stop(); });
    const bool ran = server.Run();
    if (server.BoardRequests() > 0) std::cout << "world boards: " << server.BoardRequests() << " requests" << std::endl;
    if (!ran) {
        std::cerr << "lifelong-serve: the server stopped unexpectedly\n";
        return 1;
    }
    return 0;
}
