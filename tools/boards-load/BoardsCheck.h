// Checks of the boards' database after a load or a fault: every acknowledged post is there (asked
// through the API, as a player's game would), the counts agree with the entries (no entry
// written by half), and how long a rank read takes on a board of ten and of a million.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lifelong::load {

class BoardsCheck {
public:
    using Acknowledged = std::map<std::pair<std::string, std::string>, std::int64_t>;

    // The number of acknowledged posts missing (an entry lower than acknowledged, or none).
    static int Missing(int port, const Acknowledged& acknowledged);
    // Empty when every count matches the entries; else what does not.
    static std::string Inconsistency(const std::string& database, const std::string& dataDir);
    // Seeds the database (which it empties first) to 10 and then `entries` entries and prints the
    // rank read's figures at each size; false when the one at `entries` is over `mostP99Ms`.
    static bool RankBench(const std::string& database, const std::string& dataDir, std::int64_t entries,
                          double mostP99Ms);
};

}  // namespace lifelong::load
