// The saved-state store of the page: one store of the browser's database, every value also in
// memory (reads never wait and a refused write never loses this visit's state). The changes of a
// batch go to the database together, as one transaction or part of one (DatabaseWriter).
#pragma once

#include <string>
#include <vector>

#include "platform/MemoryStore.h"
#include "platform/web/BrowserDatabase.h"
#include "platform/web/DatabaseWriter.h"

namespace lifelong {

class IndexedDbStore : public KeyValueStore {
public:
    // `entries`: what the database holds for `store`; a value that is no tagged value of ours is
    // left where it is and reads as missing.
    IndexedDbStore(DatabaseWriter& writer, std::string store, const std::vector<DatabaseEntry>& entries);
    // A batch still open is written out as if it had committed.
    ~IndexedDbStore() override;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    std::vector<StoreEntry> Entries() const override;

protected:
    const StoredValue* Stored(std::string_view key) const override { return memory_.Find(key); }
    void Write(std::string_view key, StoredValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void OnBatchCommit() override;

private:
    // Queued at once outside a batch, kept for the commit inside one.
    void Change(StorageChange change);
    void QueuePending();

    DatabaseWriter& writer_;
    std::string store_;
    MemoryStore memory_;
    std::vector<DatabaseChange> pending_;
};

}  // namespace lifelong
