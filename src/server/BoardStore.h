// Where the world leaderboards keep their entries: one small interface, with SQLite (the
// embedded default) and PostgreSQL (several servers behind one address) behind it. An entry is
// one install's best score on one board; ranks are read from counts kept beside the entries
// (BoardCounts), so a rank costs the same on a board of ten and of a million.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lifelong {

// What a post asks to keep.
struct BoardPost {
    std::string board;    // "richest_players"
    std::string install;  // the game's random install id, 32 hex digits
    std::string name;     // the display name, as typed (trimmed)
    std::string country;  // as the game shows it, may be empty
    std::int64_t score = 0;
    std::int64_t postedAtMs = 0;  // the server's clock, milliseconds since 1970
};

// One entry as others see it: never its install id.
struct RankedEntry {
    std::int64_t rank = 0;  // 1 + the entries with a higher score: equal scores share a rank
    std::string name;
    std::string country;
    std::int64_t score = 0;
    bool own = false;  // the entry of the install that asked
};

// An install's place on a board, with the entries just above and below it.
struct Standing {
    RankedEntry entry;
    std::int64_t of = 0;  // entries on the board
    std::vector<RankedEntry> above;  // nearest last
    std::vector<RankedEntry> below;  // nearest first
};

struct PostOutcome {
    std::int64_t best = 0;  // the install's best on the board after the post
    bool improved = false;  // the post's score is the new best (or the first)
};

class BoardStore {
public:
    virtual ~BoardStore() = default;

    // Keeps the post as the install's entry when its score beats the entry's (or there is none);
    // the name and country are taken from every post. Nothing on failure (std::nullopt): a
    // post is either whole or not there.
    virtual std::optional<PostOutcome> Post(const BoardPost& post) = 0;
    // The board's first `limit` entries, best first, equal scores in the order they were reached;
    // the entry of `viewer` (an install id, may be empty) is marked as its own.
    virtual std::optional<std::vector<RankedEntry>> Top(const std::string& board, int limit,
                                                        const std::string& viewer) = 0;
    // The install's standing on the board with `neighbours` entries each side; an empty
    // optional inside when it has no entry there.
    virtual std::optional<std::optional<Standing>> StandingOf(const std::string& board, const std::string& install,
                                                              int neighbours) = 0;
    virtual std::optional<std::int64_t> Count(const std::string& board) = 0;
    // When the install first posted (milliseconds since 1970), kept while it has any entry.
    virtual std::optional<std::optional<std::int64_t>> FirstPostOf(const std::string& install) = 0;
    // Deletes every entry of the install; how many went.
    virtual std::optional<std::int64_t> RemoveInstall(const std::string& install) = 0;
    // What went wrong last, for the server's own error line (never a client's data).
    virtual std::string LastError() const = 0;
};

}  // namespace lifelong
