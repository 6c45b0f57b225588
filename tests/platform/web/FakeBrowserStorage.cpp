// The storage of a tab that can be full or closed at any change.
#include "FakeBrowserStorage.h"

#include <iterator>

namespace lifelong {

std::optional<std::string> FakeBrowserStorage::Key(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return std::next(items_.begin(), index)->first;
}

std::optional<std::string> FakeBrowserStorage::Get(std::string_view key) const {
    const auto found = items_.find(key);
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

bool FakeBrowserStorage::Reaches(std::string_view key) {
    if (dead_) return false;
    if (changesLeft_ == 0) {
        dead_ = true;
        throw TabDied{};
    }
    if (changesLeft_ > 0) --changesLeft_;
    changedKeys_.emplace_back(key);
    return true;
}

std::size_t FakeBrowserStorage::SizeWith(std::string_view key, std::string_view value) const {
    std::size_t size = key.size() + value.size();
    for (const auto& [otherKey, otherValue] : items_) {
        if (otherKey != key) size += otherKey.size() + otherValue.size();
    }
    return size;
}

bool FakeBrowserStorage::Set(std::string_view key, std::string_view value) {
    if (SizeWith(key, value) > quota_) return false;
    if (!Reaches(key)) return true;
    items_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool FakeBrowserStorage::Remove(std::string_view key) {
    if (!Reaches(key)) return true;
    if (const auto found = items_.find(key); found != items_.end()) items_.erase(found);
    return true;
}

}  // namespace lifelong
