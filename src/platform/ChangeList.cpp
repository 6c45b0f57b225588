// A turn's changes, each (object, kind) once, in the order they first happened.
#include "platform/ChangeList.h"

namespace lifelong {

void ChangeList::Note(std::uint32_t object, ChangeKind kind) {
    const std::uint64_t key = (static_cast<std::uint64_t>(object) << 8) | static_cast<std::uint8_t>(kind);
    if (seen_.insert(key).second) changes_.push_back({object, kind});
}

std::vector<Change> ChangeList::Take() {
    std::vector<Change> taken;
    taken.swap(changes_);
    seen_.clear();
    return taken;
}

}  // namespace lifelong
