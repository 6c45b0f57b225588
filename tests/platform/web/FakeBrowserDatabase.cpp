// The database of a browser that can be full, killed or taken over by another tab.
#include "FakeBrowserDatabase.h"

namespace lifelong {

// Write only queues a transaction; nothing reaches the stores until FinishOne takes the oldest and
// drops it unheard, reports it taken, refuses it or applies it whole. Apply does the changing for
// both the quota check, on a copy, and the real write. Entries and Store therefore show only what
// was applied or placed by Put.
std::vector<DatabaseEntry> FakeBrowserDatabase::Entries(std::string_view store) const {
    std::vector<DatabaseEntry> entries;
    for (const auto& [key, text] : Store(store)) entries.push_back({key, text});
    return entries;
}

void FakeBrowserDatabase::Write(const std::vector<DatabaseChange>& changes, std::function<void(WriteOutcome)> done) {
    inFlight_.push_back({changes, std::move(done)});
}

void FakeBrowserDatabase::Apply(const DatabaseChange& change, std::map<std::string, Items, std::less<>>& stores) {
    Items& items = stores[change.store];
    switch (change.change.kind) {
        case StorageChange::Kind::Set: items.insert_or_assign(change.change.key, change.change.text); return;
        case StorageChange::Kind::Remove: items.erase(change.change.key); return;
        case StorageChange::Kind::RemoveAll: items.clear(); return;
    }
}

std::size_t FakeBrowserDatabase::SizeAfter(const std::vector<DatabaseChange>& changes) const {
    // A copy, so a refused transaction leaves no trace; the end state is measured, so a RemoveAll
    // makes room for sets after it.
    auto stores = stores_;
    for (const DatabaseChange& change : changes) Apply(change, stores);
    std::size_t size = 0;
    for (const auto& [name, items] : stores) {
        for (const auto& [key, text] : items) size += key.size() + text.size();
    }
    return size;
}

bool FakeBrowserDatabase::FinishOne() {
    if (inFlight_.empty()) return false;
    // Moved out and popped before done runs, since the callback may call Write and grow the queue.
    Transaction transaction = std::move(inFlight_.front());
    inFlight_.pop_front();
    // After DieAfter(2), two written transactions bring the count to 0 and the third sets dead_;
    // refused or taken ones aren't counted.
    if (transactionsLeft_ == 0) dead_ = true;
    if (dead_) return true;
    if (taken_) {
        transaction.done(WriteOutcome::Taken);
        return true;
    }
    if (SizeAfter(transaction.changes) > quota_) {
        transaction.done(WriteOutcome::Refused);
        return true;
    }
    if (transactionsLeft_ > 0) --transactionsLeft_;
    for (const DatabaseChange& change : transaction.changes) Apply(change, stores_);
    written_.push_back(transaction.changes);
    transaction.done(WriteOutcome::Written);
    return true;
}

void FakeBrowserDatabase::FinishAll() {
    while (FinishOne()) {
    }
}

void FakeBrowserDatabase::Restart() {
    // Pending callbacks are dropped uncalled, while the stores, written_ and the quota carry over.
    inFlight_.clear();
    transactionsLeft_ = -1;
    dead_ = false;
    taken_ = false;
}

void FakeBrowserDatabase::Put(std::string_view store, std::string_view key, std::string_view text) {
    stores_[std::string(store)].insert_or_assign(std::string(key), std::string(text));
}

const FakeBrowserDatabase::Items& FakeBrowserDatabase::Store(std::string_view store) const {
    // Static, so the reference returned for an unknown store stays valid.
    static const Items none;
    const auto found = stores_.find(store);
    return found == stores_.end() ? none : found->second;
}

}  // namespace lifelong
