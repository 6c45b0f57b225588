// The world boards the server keeps (the leaderboards the game's content names) and the most a
// player can have reached on each: the balance check's careful player, whose 10,000 presses
// stand for a month of play, reaches level 63 and 1.2 million in money; the bound is sixteen
// times that for every month since the install first posted, the first month included (the
// boards may be turned on long into a life).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lifelong {

class BoardRules {
public:
    struct Board {
        std::string_view name;
        std::int64_t perMonth;  // reachable in a month, with room
        std::int64_t most;      // never more, however long: the score's own range in the game
    };

    static std::optional<Board> Find(std::string_view name);
    // The highest score `board` accepts from an install that first posted `sinceFirstPostMs` ago.
    static std::int64_t Reachable(const Board& board, std::int64_t sinceFirstPostMs);

    static constexpr std::int64_t kMonthMs = 30LL * 24 * 60 * 60 * 1000;
};

}  // namespace lifelong
