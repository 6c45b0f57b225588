// The changes of one turn that a renderer must apply: which object changed in which way.
// Each (object, kind) pair is kept once; the renderer reads the current values when it applies.
// An object made and removed within one turn leaves nothing: the renderer never knew it.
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
    bool Empty() const { return changes_.size() == forgotten_; }
    std::vector<Change> Take();

private:
    void Grow();
    std::size_t Slot(std::uint64_t key) const;
    // Drops every note of an object created this turn; false when it was not.
    bool ForgetCreated(std::uint32_t object);

    // In the order they were first noted; a forgotten one holds object 0 until the list is
    // compacted or taken.
    std::vector<Change> changes_;
    std::size_t forgotten_ = 0;
    // The (object, kind) pairs noted this turn, an open-addressing set of keys that are never 0
    // (a forgotten pair's slot holds kForgotten), the change each slot holds, and the slot each
    // change took, so taking the turn empties just those slots.
    std::vector<std::uint64_t> seen_;
    std::vector<std::size_t> changeAt_;
    std::vector<std::size_t> slots_;
};

}  // namespace lifelong
