// boards-load: the world boards under load, on 127.0.0.1 only, bounded in clients and seconds.
//   boards-load run --port P [--label NAME] [--clients 500] [--seconds 60] [--rate 2000]
//                   [--post-share 0.25] [--run-id N] [--faults-expected] [--goal-p99 MS]
//       prints requests a second and the latency's p50, p99 and p99.9, then asks the server for
//       every post it acknowledged; fails on a missing post, on any error (unless faults are
//       expected: a killed server, a restarted database) and on a p99 over the goal.
//   boards-load check [--database URL] [--data DIR]      the counts agree with the entries
//   boards-load rank-bench [--database URL] [--data DIR] --entries N [--goal-p99 MS]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boards-load/BoardsCheck.h"
#include "boards-load/LoadRun.h"

namespace {

using namespace lifelong::load;

struct Arguments {
    std::vector<std::string> words;
    std::string Value(const std::string& name, const std::string& fallback = "") const {
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i] == name) return words[i + 1];
        }
        return fallback;
    }
    bool Has(const std::string& name) const {
        for (const std::string& word : words) {
            if (word == name) return true;
        }
        return false;
    }
};

int Run(const Arguments& args) {
    LoadOptions options;
    options.port = std::atoi(args.Value("--port").c_str());
    options.clients = std::atoi(args.Value("--clients", "500").c_str());
    options.seconds = std::atof(args.Value("--seconds", "60").c_str());
    options.rate = std::atof(args.Value("--rate", "2000").c_str());
    options.postShare = std::atof(args.Value("--post-share", "0.25").c_str());
    options.runId = std::strtoull(args.Value("--run-id", "1").c_str(), nullptr, 10);
    options.faultsExpected = args.Has("--faults-expected");
    const double goalP99 = std::atof(args.Value("--goal-p99", "0").c_str());
    // Bounded: never more than a few thousand clients or a few minutes.
    if (options.port <= 0 || options.clients < 1 || options.clients > 4000 || options.seconds <= 0 ||
        options.seconds > 300) {
        std::fprintf(stderr, "boards-load run: --port, at most 4000 --clients and 300 --seconds\n");
        return 2;
    }
    LoadReport report = LoadRun(options).Run();
    const std::string label = args.Value("--label", "boards");
    const int missing = BoardsCheck::Missing(options.port, report.acknowledged);
    std::printf("%s: %d clients, %.0f s: %.0f requests/s (%llu answered, %llu posts acknowledged), "
                "p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, %llu errors",
                label.c_str(), options.clients, report.seconds, static_cast<double>(report.requests) / report.seconds,
                static_cast<unsigned long long>(report.requests), static_cast<unsigned long long>(report.posts),
                report.Percentile(50), report.Percentile(99), report.Percentile(99.9),
                static_cast<unsigned long long>(report.failures));
    for (const auto& [status, count] : report.statuses) {
        std::printf(" [%s %llu]", status == 0 ? "broken" : std::to_string(status).c_str(),
                    static_cast<unsigned long long>(count));
    }
    std::printf("; %zu acknowledged entries, %d missing\n", report.acknowledged.size(), missing);
    bool ok = missing == 0 && report.requests > 0;
    if (!options.faultsExpected && report.failures > 0) ok = false;
    if (goalP99 > 0 && !options.faultsExpected && report.Percentile(99) > goalP99) {
        std::printf("%s: p99 %.2f ms is over the goal of %.0f ms\n", label.c_str(), report.Percentile(99), goalP99);
        ok = false;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args{std::vector<std::string>(argv + 1, argv + argc)};
    const std::string mode = args.words.empty() ? "" : args.words[0];
    if (mode == "run") return Run(args);
    if (mode == "check") {
        const std::string problem = BoardsCheck::Inconsistency(args.Value("--database"), args.Value("--data"));
        std::printf("%s\n", problem.empty() ? "the counts agree with the entries" : problem.c_str());
        return problem.empty() ? 0 : 1;
    }
    if (mode == "rank-bench") {
        const long long entries = std::atoll(args.Value("--entries", "1000000").c_str());
        if (entries < 10 || entries > 5'000'000) return 2;
        return BoardsCheck::RankBench(args.Value("--database"), args.Value("--data"), entries,
                                      std::atof(args.Value("--goal-p99", "1000").c_str()))
                   ? 0
                   : 1;
    }
    std::fprintf(stderr, "usage: boards-load run|check|rank-bench ... (see the top of tools/boards-load/main.cpp)\n");
    return 2;
}
