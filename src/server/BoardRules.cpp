// The two boards and their bounds. Levels are 16-bit in the game; money is a float, whose whole
// part is reported, and past 2^53 a JSON number no longer says which integer it is.
#include "server/BoardRules.h"

#include <algorithm>
#include <array>

namespace lifelong {

namespace {

constexpr std::array<BoardRules::Board, 2> kBoards = {{
    {"richest_players", 20'000'000, std::int64_t{1} << 53},
    {"highest_level", 1'000, 32'767},
}};

}  // namespace

std::optional<BoardRules::Board> BoardRules::Find(std::string_view name) {
    for (const Board& board : kBoards) {
        if (board.name == name) return board;
    }
    return std::nullopt;
}

std::int64_t BoardRules::Reachable(const Board& board, std::int64_t sinceFirstPostMs) {
    const std::int64_t months = 1 + std::max<std::int64_t>(0, sinceFirstPostMs) / kMonthMs;
    // months * perMonth could pass the 64-bit range only after thousands of years; `most` caps it anyway.
    if (months > board.most / board.perMonth) return board.most;
    return std::min(board.most, months * board.perMonth);
}

}  // namespace lifelong
