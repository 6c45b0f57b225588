// The changes of one turn that a renderer must apply: which object changed in which way.
// Each (object, kind) pair is kept once; the renderer reads the current values when it applies.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/SceneObject.h"

namespace lifelong {

struct Change {
    std::uint32_t object;
    ChangeKind kind;
};

class ChangeList {
public:
    void Note(std::uint32_t object, ChangeKind kind);
    bool Empty() const { return changes_.empty(); }
    std::vector<Change> Take();

private:
    void Grow();
    std::size_t Slot(std::uint64_t key) const;

    std::vector<Change> changes_;
    // The (object, kind) pairs noted this turn, an open-addressing set of keys that are never 0,
    // and the slot each change took, so taking the turn empties just those slots.
    std::vector<std::uint64_t> seen_;
    std::vector<std::size_t> slots_;
};

}  // namespace lifelong
