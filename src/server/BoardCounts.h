// The counts beside a board's entries that make a rank cheap: how many entries hold each score,
// and how many fall under each prefix of a score's bytes (a tree of 256-way nodes, eight levels
// for a 64-bit score). The entries above a score are the sum, at each level, of the nodes that
// share its parent and have a greater byte: at most 255 small rows a level, whatever the size
// of the board. A post changes only the nodes on the paths of its old and new score, and of
// those only the ones a rank ever reads: a node whose last byte is 0 is never a greater
// sibling, so it is not kept (but for the entries at exactly 0, which the board's size needs).
// The nodes every small score passes through are therefore never written, and concurrent posts
// do not queue for them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lifelong {

class BoardCounts {
public:
    static constexpr int kLevels = 8;
    static constexpr int kBitsPerLevel = 8;

    // Level 0 is the score itself; level l its top bits once the low 8*l are dropped.
    static std::int64_t NodeAt(std::int64_t score, int level);

    // At `level`, the nodes whose entries beat `score`: those in (first - 1, last].
    struct Range {
        int level = 0;
        std::int64_t after = 0;  // exclusive
        std::int64_t last = 0;   // inclusive; equal to `after` when none
    };
    static std::vector<Range> RangesAbove(std::int64_t score);

    struct Change {
        int level = 0;
        std::int64_t node = 0;
        int delta = 0;
        auto operator<=>(const Change&) const = default;
    };
    // What moving an entry from `before` (none: a new entry) to `after` (none: removed) does
    // to the counts, ordered by level and node so that writers lock rows in one order.
    static std::vector<Change> ChangesOf(std::optional<std::int64_t> before, std::optional<std::int64_t> after);
    // Whether the node's count is kept (see above).
    static bool Kept(int level, std::int64_t node);
};

}  // namespace lifelong
