// A turn's changes, each (object, kind) once, in the order they first happened. A turn that
// notes thousands of changes (a build) costs the same per change as one that notes three.
#include "platform/ChangeList.h"

namespace lifelong {

namespace {

constexpr std::size_t kFirstCapacity = 64;  // a power of two

std::uint64_t KeyOf(std::uint32_t object, ChangeKind kind) {
    // Object ids start at 1, so no key is 0, the mark of an empty slot.
    return (static_cast<std::uint64_t>(object) << 8) | static_cast<std::uint8_t>(kind);
}

}  // namespace

std::size_t ChangeList::Slot(std::uint64_t key) const {
    const std::size_t mask = seen_.size() - 1;
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (seen_[slot] != 0 && seen_[slot] != key) slot = (slot + 1) & mask;
    return slot;
}

void ChangeList::Note(std::uint32_t object, ChangeKind kind) {
    // Kept at most half full, so a probe ends after a slot or two.
    if (2 * (changes_.size() + 1) > seen_.size()) Grow();
    const std::uint64_t key = KeyOf(object, kind);
    const std::size_t slot = Slot(key);
    if (seen_[slot] == key) return;
    seen_[slot] = key;
    slots_.push_back(slot);
    changes_.push_back({object, kind});
}

void ChangeList::Grow() {
    seen_.assign(seen_.empty() ? kFirstCapacity : 2 * seen_.size(), 0);
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const std::uint64_t key = KeyOf(changes_[i].object, changes_[i].kind);
        slots_[i] = Slot(key);
        seen_[slots_[i]] = key;
    }
}

std::vector<Change> ChangeList::Take() {
    for (std::size_t slot : slots_) seen_[slot] = 0;
    slots_.clear();
    std::vector<Change> taken;
    taken.swap(changes_);
    return taken;
}

}  // namespace lifelong
