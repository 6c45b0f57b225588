// The body of /api/time and /api/json/est/now: the same JSON the public world clock service
// gives for "utc/now", so the game's web time can ask this server instead when the game is
// played from it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class TimeAnswer {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The server's own clock; tests pass a fixed instant instead.
    static Clock SystemClock();
    // For tests: midnight (UTC) of the date "YYYY-MM-DD" read from `path` at each call; the
    // system clock while the file is missing or holds no such date.
    static Clock FileClock(std::string path);
    static std::optional<std::chrono::sys_days> ParseDate(std::string_view text);
    // The answer for `now`, read as UTC.
    static std::string Json(std::chrono::system_clock::time_point now);
};

}  // namespace lifelong
