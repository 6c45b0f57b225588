// The world boards' load generator: many keep-alive clients on 127.0.0.1, each posting scores for
// an install of its own and reading its board (the top 50 and its rank), paced so that all of
// them together ask about `rate` requests a second. It keeps every latency and the highest
// score acknowledged for each install and board, so a check afterwards can find each one.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lifelong::load {

struct LoadOptions {
    int port = 0;
    int clients = 500;
    double seconds = 60;
    double rate = 2000;       // requests a second, all clients together
    double postShare = 0.25;  // of the requests, the share that post
    std::uint64_t runId = 1;  // tells this run's installs from another's
    bool faultsExpected = false;  // connections may break and answers be 503 (a killed server)
};

struct LoadReport {
    std::uint64_t requests = 0;  // answered 200
    std::uint64_t posts = 0;
    std::uint64_t failures = 0;  // broken connections, timeouts and answers that are not 200
    std::map<int, std::uint64_t> statuses;  // of the answers that were not 200
    double seconds = 0;
    std::vector<double> latenciesMs;
    // (install, board) -> highest score acknowledged
    std::map<std::pair<std::string, std::string>, std::int64_t> acknowledged;

    double Percentile(double p);
};

class LoadRun {
public:
    explicit LoadRun(const LoadOptions& options) : options_(options) {}
    LoadReport Run();

    static std::string InstallOf(std::uint64_t runId, int client);
    static const std::vector<std::string>& Boards();

private:
    struct Client;
    bool Connect(Client& client);
    void Send(Client& client, std::chrono::steady_clock::time_point now);
    // Reads what came; true when a whole answer was taken.
    bool Receive(Client& client, std::chrono::steady_clock::time_point now);
    void Fail(Client& client, std::chrono::steady_clock::time_point now);

    LoadOptions options_;
    LoadReport report_;
    int epoll_ = -1;
};

}  // namespace lifelong::load
