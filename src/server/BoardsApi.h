// The world leaderboards' JSON API under /api/boards/ (docs/BOARDS.md):
//   POST /api/boards/<board>         {"install", "name", "country", "score"}: keeps the install's best
//   GET  /api/boards/<board>[?install=ID]   the top 50, and the install's rank with its neighbours
//   POST /api/boards/remove          {"install"}: deletes every entry of the install
// Every refusal is a 4xx with {"error": "..."} and stores nothing; posts are limited per install
// and per address by token buckets (429 with Retry-After). Nothing about a client is kept or
// logged but the count of requests. Safe from several threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/BoardStore.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/TokenBuckets.h"

namespace lifelong {

struct BoardLimits {
    double installPostsPerMinute = 10;  // a post every 6 s, on each board, with a burst of ten
    double addressPostsPerMinute = 120;  // a household or a school behind one address
    int topCount = 50;
    int neighbours = 2;
    std::size_t mostBodyBytes = 2048;
};

class BoardsApi {
public:
    static constexpr std::string_view kPrefix = "/api/boards/";
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

    BoardsApi(std::unique_ptr<BoardStore> store, const BoardLimits& limits, Clock clock = SystemMilliseconds);

    static bool Handles(std::string_view target);
    HttpResponse Answer(const HttpRequest& request);
    std::uint64_t RequestsAnswered() const { return requests_.load(); }

    static std::int64_t SystemMilliseconds();

private:
    HttpResponse Read(const std::string& board, std::string_view query);
    HttpResponse PostScore(const std::string& board, const HttpRequest& request);
    HttpResponse Remove(const HttpRequest& request);
    // The address's bucket and the body's size, before the body is even read.
    std::optional<HttpResponse> RefusedAtTheDoor(const HttpRequest& request);
    HttpResponse Unavailable();

    std::unique_ptr<BoardStore> store_;
    BoardLimits limits_;
    Clock clock_;
    TokenBuckets perInstall_;
    TokenBuckets perAddress_;
    std::atomic<std::uint64_t> requests_ = 0;
};

}  // namespace lifelong
