// localStorage as an older page left it.
#include "FakeBrowserStorage.h"

#include <iterator>

namespace lifelong {

// Looks entries up by position or by exact key, with nullopt for a miss.
std::optional<std::string> FakeBrowserStorage::Key(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    // Positions follow key order, so adding a key can shift later ones.
    return std::next(items_.begin(), index)->first;
}

std::optional<std::string> FakeBrowserStorage::Get(std::string_view key) const {
    const auto found = items_.find(key);
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

}  // namespace lifelong
