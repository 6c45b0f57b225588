// A turn's changes, each (object, kind) once, in the order they first happened. A turn that
// notes thousands of changes (a build) costs the same per change as one that notes three.
#include "platform/ChangeList.h"

namespace lifelong {

namespace {

constexpr std::size_t kFirstCapacity = 64;  // a power of two
// A slot whose pair was forgotten: probes go on past it, and nothing is stored in it again
// before the set is rebuilt. Keys hold at most 40 bits, so none is this.
constexpr std::uint64_t kForgotten = ~std::uint64_t{0};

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
    if (kind == ChangeKind::Removed && ForgetCreated(object)) return;
    // Kept at most half full, so a probe ends after a slot or two.
    if (2 * (changes_.size() + 1) > seen_.size()) Grow();
    const std::uint64_t key = KeyOf(object, kind);
    const std::size_t slot = Slot(key);
    if (seen_[slot] == key) return;
    seen_[slot] = key;
    changeAt_[slot] = changes_.size();
    slots_.push_back(slot);
    changes_.push_back({object, kind});
}

// Its notes since it was created are the ones after its creation's: any before belong to an
// earlier stay on the screen, whose removal the renderer must still hear of.
bool ChangeList::ForgetCreated(std::uint32_t object) {
    if (seen_.empty()) return false;
    const std::size_t createdSlot = Slot(KeyOf(object, ChangeKind::Created));
    if (seen_[createdSlot] != KeyOf(object, ChangeKind::Created)) return false;
    for (std::size_t i = changeAt_[createdSlot]; i < changes_.size(); ++i) {
        if (changes_[i].object != object) continue;
        seen_[slots_[i]] = kForgotten;
        changes_[i].object = 0;
        ++forgotten_;
    }
    return true;
}

// Forgotten changes go first; the set doubles only when what is left still fills half of it.
void ChangeList::Grow() {
    if (forgotten_ > 0) {
        std::erase_if(changes_, [](const Change& change) { return change.object == 0; });
        forgotten_ = 0;
    }
    std::size_t capacity = seen_.empty() ? kFirstCapacity : seen_.size();
    while (2 * (changes_.size() + 1) > capacity) capacity *= 2;
    seen_.assign(capacity, 0);
    changeAt_.assign(capacity, 0);
    slots_.resize(changes_.size());
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const std::uint64_t key = KeyOf(changes_[i].object, changes_[i].kind);
        slots_[i] = Slot(key);
        seen_[slots_[i]] = key;
        changeAt_[slots_[i]] = i;
    }
}

std::vector<Change> ChangeList::Take() {
    for (std::size_t slot : slots_) seen_[slot] = 0;
    slots_.clear();
    std::vector<Change> taken;
    taken.swap(changes_);
    if (forgotten_ > 0) {
        std::erase_if(taken, [](const Change& change) { return change.object == 0; });
        forgotten_ = 0;
    }
    return taken;
}

}  // namespace lifelong
