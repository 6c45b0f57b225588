// lifelong-time-standin: the stand-in time service for tests. Prints its port on the first
// line (and writes it to --port-file PATH, whole, once listening), then serves until SIGINT or
// SIGTERM.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "server/StopSignals.h"
#include "standin/TimeStandin.h"

namespace {

bool WritePortFile(const std::string& path, int port) {
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial);
        if (!(file << port << "\n")) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    std::string portFile;
    std::string date = "2027-01-01";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--port-file" || arg == "--date") && i + 1 < argc) {
            (arg == "--port-file" ? portFile : date) = argv[++i];
        } else {
            std::cerr << "usage: lifelong-time-standin [--port-file PATH] [--date YYYY-MM-DD]\n";
            return 2;
        }
    }
    lifelong::StopSignals stopSignals;  // before the server's threads, which inherit the blocked signals
    lifelong::TimeStandin standin(date);
    const int port = standin.Start();
    if (port <= 0) {
        std::cerr << "lifelong-time-standin: cannot listen on 127.0.0.1\n";
        return 1;
    }
    std::cout << port << std::endl;
    if (!portFile.empty() && !WritePortFile(portFile, port)) {
        std::cerr << "lifelong-time-standin: cannot write " << portFile << "\n";
        return 1;
    }
    std::mutex mutex;
    std::condition_variable stopped;
    bool stop = false;
    stopSignals.Start([&] {
        std::lock_guard lock(mutex);
        stop = true;
        stopped.notify_all();
    });
    std::unique_lock lock(mutex);
    stopped.wait(lock, [&] { return stop; });
    lock.unlock();
    standin.Stop();
    return 0;
}
