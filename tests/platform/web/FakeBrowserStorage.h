// The browser's storage in memory, for the store's tests: byte-exact keys and values, a quota
// that refuses writes past it, and a tab that dies after a number of changes.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/web/BrowserStorage.h"

namespace lifelong {

// Thrown by the change that finds the tab dead; nothing after it reaches the storage.
struct TabDied {};

class FakeBrowserStorage : public BrowserStorage {
public:
    using ItemMap = std::map<std::string, std::string, std::less<>>;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::optional<std::string> Key(int index) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Remove(std::string_view key) override;

    // Writes that would take the keys and values past `bytes` in all are refused.
    void SetQuota(std::size_t bytes) { quota_ = bytes; }
    // The change after the next `changes` throws TabDied; every later one is lost quietly, as the
    // store's own clean-up would be in a closed tab.
    void DieAfter(int changes) { changesLeft_ = changes; }
    // A new visit: the same storage, working again.
    void Reopen() { changesLeft_ = -1, dead_ = false; }

    // Sets and removes that reached the storage, and the keys they named, in order.
    const std::vector<std::string>& ChangedKeys() const { return changedKeys_; }
    const ItemMap& Items() const { return items_; }

private:
    bool Reaches(std::string_view key);
    std::size_t SizeWith(std::string_view key, std::string_view value) const;

    ItemMap items_;
    std::vector<std::string> changedKeys_;
    std::size_t quota_ = std::numeric_limits<std::size_t>::max();
    int changesLeft_ = -1;  // none counted
    bool dead_ = false;
};

}  // namespace lifelong
