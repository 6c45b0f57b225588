// The latest items of a stream that may go unread for a long time (the runner's log lines and
// played clips): past a limit the oldest go first and are counted, so a week of play holds no
// more of them than an hour does.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace lifelong {

template <class T>
class LatestKept {
public:
    explicit LatestKept(std::size_t most) : most_(most) {}

    void Add(T item) {
        if (items_.size() >= most_) {
            items_.erase(items_.begin());
            ++dropped_;
        }
        items_.push_back(std::move(item));
    }

    // How many went since the last Take, the oldest first.
    std::size_t Dropped() const { return dropped_; }

    // Every item kept, oldest first; the next Take starts afresh.
    std::vector<T> Take() {
        dropped_ = 0;
        return std::exchange(items_, {});
    }

private:
    std::size_t most_;
    std::vector<T> items_;
    std::size_t dropped_ = 0;
};

}  // namespace lifelong
