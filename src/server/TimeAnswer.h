// The body of /api/time: the same JSON the public world clock service gives for "utc/now", so
// the daily rewards can ask this server instead when the game is played from it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace lifelong {

class TimeAnswer {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The server's own clock; tests pass a fixed instant instead.
    static Clock SystemClock();
    // The answer for `now`, read as UTC.
    static std::string Json(std::chrono::system_clock::time_point now);
};

}  // namespace lifelong
