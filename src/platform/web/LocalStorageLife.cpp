// Reads an older page's saved life out of localStorage, finishing in memory what a closed tab
// left half-done, so the life moved into the database is the one that page would have shown.
#include "platform/web/LocalStorageLife.h"

#include <map>
#include <optional>
#include <string>

#include "platform/web/StoreJournal.h"

namespace lifelong {

namespace {

using Entries = std::map<std::string, std::string, std::less<>>;

Entries ReadEntries(const BrowserStorage& storage, std::string_view prefix, std::string_view journalKey) {
    Entries entries;
    const int count = storage.Count();
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> key = storage.Key(i);
        if (!key || key->substr(0, prefix.size()) != prefix || *key == journalKey) continue;
        if (std::optional<std::string> text = storage.Get(*key)) entries[key->substr(prefix.size())] = std::move(*text);
    }
    return entries;
}

void Apply(const StorageChange& change, Entries& entries) {
    switch (change.kind) {
        case StorageChange::Kind::Set: entries[change.key] = change.text; return;
        case StorageChange::Kind::Remove: entries.erase(change.key); return;
        case StorageChange::Kind::RemoveAll: entries.clear(); return;
    }
}

}  // namespace

std::vector<DatabaseEntry> LocalStorageLife::Read(const BrowserStorage& storage, std::string_view prefix, Log& log) {
    const std::string journalKey = StoreJournal::KeyFor(prefix);
    Entries entries = ReadEntries(storage, prefix, journalKey);
    // The journal's changes were all meant to be kept, so applying them finishes the action,
    // however far the closed tab had come; a journal we cannot read is left out, as nothing of it
    // can be trusted.
    if (const std::optional<std::string> text = storage.Get(journalKey)) {
        if (const auto changes = StoreJournal::Decode(*text)) {
            log.Info("finishing the " + std::to_string(changes->size()) + " saved changes the last visit left halfway");
            for (const StorageChange& change : *changes) Apply(change, entries);
        } else {
            log.Error("the browser holds a record of unfinished changes that cannot be read (" + journalKey +
                      "); it is left out");
        }
    }
    std::vector<DatabaseEntry> life;
    life.reserve(entries.size());
    for (auto& [key, text] : entries) life.push_back({key, std::move(text)});
    return life;
}

}  // namespace lifelong
