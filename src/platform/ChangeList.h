// The changes of one turn that a renderer must apply: which object changed in which way.
// Each (object, kind) pair is kept once; the renderer reads the current values when it applies.
#pragma once

#include <cstdint>
#include <unordered_set>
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
    std::vector<Change> changes_;
    std::unordered_set<std::uint64_t> seen_;
};

}  // namespace lifelong
