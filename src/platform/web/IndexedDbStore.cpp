// A store of the page's database, read whole at start and kept in memory; its writes leave as
// one action's changes for the database writer.
#include "platform/web/IndexedDbStore.h"

#include <utility>

#include "platform/web/TaggedValue.h"

namespace lifelong {

IndexedDbStore::IndexedDbStore(DatabaseWriter& writer, std::string store, const std::vector<DatabaseEntry>& entries)
    : writer_(writer), store_(std::move(store)) {
    for (const DatabaseEntry& entry : entries) {
        if (auto value = TaggedValue::Decode(entry.text)) memory_.Set(entry.key, std::move(*value));
    }
}

IndexedDbStore::~IndexedDbStore() { QueuePending(); }

std::int32_t IndexedDbStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return memory_.GetInt(key, defaultValue);
}
float IndexedDbStore::GetFloat(std::string_view key, float defaultValue) const {
    return memory_.GetFloat(key, defaultValue);
}
std::string IndexedDbStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return memory_.GetString(key, defaultValue);
}
bool IndexedDbStore::HasKey(std::string_view key) const { return memory_.HasKey(key); }
std::vector<StoreEntry> IndexedDbStore::Entries() const { return memory_.Entries(); }

void IndexedDbStore::Write(std::string_view key, StoredValue value) {
    std::string text = TaggedValue::Encode(value);
    memory_.Set(key, std::move(value));
    Change({StorageChange::Kind::Set, std::string(key), std::move(text)});
}

void IndexedDbStore::Erase(std::string_view key) {
    memory_.DeleteKey(key);
    Change({StorageChange::Kind::Remove, std::string(key), {}});
}

// Entries that could not be read at start go too: the whole store is emptied.
void IndexedDbStore::EraseAll() {
    memory_.DeleteAll();
    pending_.clear();  // what the batch changed before is wiped with the rest
    Change({StorageChange::Kind::RemoveAll, {}, {}});
}

void IndexedDbStore::OnBatchCommit() { QueuePending(); }

void IndexedDbStore::Change(StorageChange change) {
    pending_.push_back({store_, std::move(change)});
    if (!InBatch()) QueuePending();
}

void IndexedDbStore::QueuePending() {
    if (pending_.empty()) return;
    const std::vector<DatabaseChange> changes = std::move(pending_);
    pending_.clear();
    writer_.Queue(changes);
}

}  // namespace lifelong
