// A stand-in for the web time service in unit tests: the game's requests go to a made-up
// address, and the test answers each one as the connectivity test or the date request, with
// whatever body the case needs.
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "../support/GameFixture.h"

namespace lifelong::test {

inline constexpr const char* kTimeService = "http://127.0.0.1:9";

inline std::string DateAnswer(const std::string& date) {
    return "{\"$id\":\"1\",\"currentDateTime\":\"" + date + "T00:00-05:00\",\"utcOffset\":\"-05:00:00\"}";
}

// The day `days` after a "YYYY-MM-DD" day (before it when negative).
inline std::string DayAfter(const std::string& day, int days) {
    int y = 0;
    unsigned m = 0, d = 0;
    std::sscanf(day.c_str(), "%d-%u-%u", &y, &m, &d);
    const std::chrono::sys_days moved =
        std::chrono::sys_days(std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}) + std::chrono::days{days};
    const std::chrono::year_month_day ymd(moved);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// Answers every waiting request until none waits: the connectivity test with `online` ("" when
// offline), the date request with `dateBody`. Returns how many were answered.
inline int AnswerWebTime(CustomGame& game, const std::string& dateBody, const std::string& online = "<html>ok</html>") {
    int answered = 0;
    for (bool more = true; more;) {
        more = false;
        for (const OutsideRequest& request : game.Services().requests->Pending()) {
            if (request.kind != "get") continue;
            const std::string& url = request.fields.at(0).second;
            game.Host().Answer(request.id, url == std::string(kTimeService) + "/" ? online : dateBody);
            more = true;
            ++answered;
        }
    }
    return answered;
}

// A game on the shipped content (or changed by `edit`) whose web time service is the stand-in.
inline std::unique_ptr<CustomGame> WebTimeGame(const std::function<void(ContentFiles&)>& edit = [](ContentFiles&) {}) {
    auto game = std::make_unique<CustomGame>(edit);
    game->Services().timeService = kTimeService;
    return game;
}

}  // namespace lifelong::test
