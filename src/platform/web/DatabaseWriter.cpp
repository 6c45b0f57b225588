// The one transaction in flight, the changes that wait for it, and what a refusal keeps.
#include "platform/web/DatabaseWriter.h"

#include <utility>

namespace lifelong {

DatabaseWriter::DatabaseWriter(BrowserDatabase& database, Log& log, SaveNotices notices)
    : database_(database), log_(log), notices_(std::move(notices)) {}

// Each call takes one new number, shared by all its changes, so a finished write can tell what it
// carried from what came later. With a write already in flight, the changes only wait here, and
// Finished sends them.
void DatabaseWriter::Queue(const std::vector<DatabaseChange>& changes) {
    if (taken_ || changes.empty()) return;
    ++order_;
    for (const DatabaseChange& change : changes) Note(change);
    Send();
}

// Only a key's latest change matters, and an erase of the store replaces every change before it.
void DatabaseWriter::Note(const DatabaseChange& change) {
    StoreChanges& store = waiting_[change.store];
    switch (change.change.kind) {
        case StorageChange::Kind::Set: store.keys[change.change.key] = {change.change.text, order_}; return;
        // A removal is kept as an entry without text rather than dropped, since the key may
        // already be on disk.
        case StorageChange::Kind::Remove: store.keys[change.change.key] = {std::nullopt, order_}; return;
        case StorageChange::Kind::RemoveAll:
            store.keys.clear();
            // Zero in clearedAt means no erase is waiting.
            store.clearedAt = order_;
            return;
    }
}

bool DatabaseWriter::Settled() const {
    if (inFlight_) return false;
    // Forget empties a store's entry but leaves it in the map, so each one has to be looked into.
    for (const auto& [name, store] : waiting_) {
        if (store.clearedAt || !store.keys.empty()) return false;
    }
    return true;
}

std::vector<DatabaseChange> DatabaseWriter::WaitingChanges() const {
    using Kind = StorageChange::Kind;
    std::vector<DatabaseChange> changes;
    for (const auto& [name, store] : waiting_) {
        // The erase goes first: the keys still held were all changed after it, and it would wipe
        // them if it ran later.
        if (store.clearedAt) changes.push_back({name, {Kind::RemoveAll, {}, {}}});
        for (const auto& [key, waiting] : store.keys) {
            if (waiting.text) changes.push_back({name, {Kind::Set, key, *waiting.text}});
            else changes.push_back({name, {Kind::Remove, key, {}}});
        }
    }
    return changes;
}

// What is sent also stays in waiting_ until Forget drops it, so a refused write loses nothing.
void DatabaseWriter::Send() {
    if (inFlight_ || taken_ || Settled()) return;
    if (!database_.Opened()) return NoteRefused();
    inFlight_ = true;
    const std::uint64_t sentUpTo = order_;
    // The outcome comes later, perhaps after the writer is gone; the weak pointer then fails to
    // lock and the outcome is ignored.
    database_.Write(WaitingChanges(), [self = std::weak_ptr<DatabaseWriter*>(self_), sentUpTo](WriteOutcome outcome) {
        if (const auto writer = self.lock()) (*writer)->Finished(sentUpTo, outcome);
    });
}

void DatabaseWriter::Finished(std::uint64_t sentUpTo, WriteOutcome outcome) {
    // Cleared before anything else, or the Send calls below would return at once.
    inFlight_ = false;
    switch (outcome) {
        case WriteOutcome::Written:
            Forget(sentUpTo);
            if (refused_) {
                refused_ = false;
                log_.Info("the browser saves again; everything that waited is saved");
                if (notices_.savedAgain) notices_.savedAgain();
            }
            return Send();
        case WriteOutcome::Refused:
            NoteRefused();
            // What came while it was in flight is tried at once; the rest waits for the next change.
            if (order_ > sentUpTo) Send();
            return;
        case WriteOutcome::Taken:
            taken_ = true;
            waiting_.clear();
            log_.Info("another tab plays this life now; this one saves nothing more");
            return;
    }
}

// What reached the disk and has not changed since no longer waits.
void DatabaseWriter::Forget(std::uint64_t upTo) {
    for (auto& [name, store] : waiting_) {
        if (store.clearedAt <= upTo) store.clearedAt = 0;
        // If a key went out as change 3 and was set again as change 4 meanwhile, upTo is 3, so the
        // newer text stays for the next write.
        std::erase_if(store.keys, [upTo](const auto& entry) { return entry.second.order <= upTo; });
    }
}

void DatabaseWriter::NoteRefused() {
    // A run of refusals is logged and announced once; a successful write resets the flag.
    if (refused_) return;
    refused_ = true;
    log_.Error("the browser refused to save the last changes; they are kept and saved with the next change that goes "
               "through, or only until the page closes");
    if (notices_.refused) notices_.refused();
}

}  // namespace lifelong
