// The node arithmetic of the rank counts; scores are never negative (the API refuses them).
#include "server/BoardCounts.h"

#include <algorithm>
#include <map>
#include <utility>

namespace lifelong {

std::int64_t BoardCounts::NodeAt(std::int64_t score, int level) {
    // Score 1000 (0x3E8) is node 1000 at level 0, node 3 at level 1 and node 0 above that. The
    // unsigned cast makes the shift fill with zeros.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(score) >> (kBitsPerLevel * level));
}

bool BoardCounts::Kept(int level, std::int64_t node) {
    return (node & ((std::int64_t{1} << kBitsPerLevel) - 1)) != 0 || (level == 0 && node == 0);
}

std::vector<BoardCounts::Range> BoardCounts::RangesAbove(std::int64_t score) {
    std::vector<Range> ranges;
    for (int level = 0; level < kLevels; ++level) {
        const std::int64_t node = NodeAt(score, level);
        // Setting the low byte to 255 gives the last sibling under the same parent: for score
        // 1000, (1000, 1023] at level 0 and (3, 255] at level 1.
        ranges.push_back({level, node, node | ((std::int64_t{1} << kBitsPerLevel) - 1)});
    }
    return ranges;
}

std::vector<BoardCounts::Change> BoardCounts::ChangesOf(std::optional<std::int64_t> before,
                                                        std::optional<std::int64_t> after) {
    std::map<std::pair<int, std::int64_t>, int> deltas;
    for (int level = 0; level < kLevels; ++level) {
        // Where both paths share a node, the two steps cancel to 0 and the node is left out below.
        // Moving from 1000 to 1010 changes level 0 alone, as both lie under node 3 at level 1.
        if (before) deltas[{level, NodeAt(*before, level)}] -= 1;
        if (after) deltas[{level, NodeAt(*after, level)}] += 1;
    }
    std::vector<Change> changes;
    for (const auto& [where, delta] : deltas) {
        if (delta != 0 && Kept(where.first, where.second)) changes.push_back({where.first, where.second, delta});
    }
    return changes;  // the map's order: by level, then node
}

}  // namespace lifelong
