// The saved-state store of the browser: one localStorage entry per key under "lifelong:",
// each value tagged with its type ("i:5", "f:3000", "s:text"). Entries without our prefix are
// never touched. A write the browser refuses keeps the game going on the value in memory.
// The changes of a batch reach the browser together: more than one goes through a journal
// entry first (StoreJournal), so a tab closed halfway leaves the old state or the new one.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/StorePrefixes.h"
#include "platform/web/StoreJournal.h"

namespace lifelong {

class LocalStorageStore : public KeyValueStore {
public:
    // Finishes a journal a closed tab left, then reads every entry of ours into memory;
    // `refused` runs once, at the first refused write. `prefix` keeps stores apart:
    // kSavedGamePrefix for the saved game, kServicesRecordsPrefix for the services.
    LocalStorageStore(BrowserStorage& storage, Log& log, std::function<void()> refused,
                      std::string prefix = std::string(kSavedGamePrefix));
    // A batch still open is written out as if it had committed.
    ~LocalStorageStore() override;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    std::vector<StoreEntry> Entries() const override;

    // "i:5" -> 5; a text that is no tagged value gives nothing.
    static std::optional<StoredValue> Decode(std::string_view text);
    static std::string Encode(const StoredValue& value);

protected:
    const StoredValue* Stored(std::string_view key) const override;
    void Write(std::string_view key, StoredValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void OnBatchCommit() override;

private:
    void FinishLeftJournal();
    void ReadEntries();
    // Applied at once outside a batch, kept for the commit inside one.
    void Change(StorageChange change);
    void ApplyPending();
    void Apply(const StorageChange& change);
    void RemoveEveryEntry();
    void RemoveJournal();
    void NoteRefused(std::string_view what);

    bool Ours(std::string_view browserKey) const;
    std::string Prefixed(std::string_view key) const { return prefix_ + std::string(key); }

    BrowserStorage& storage_;
    std::string prefix_;
    std::string journalKey_;
    MemoryStore memory_;
    std::vector<StorageChange> pending_;
    // Keys whose last write the browser refused: the next write of the same value tries again.
    std::set<std::string, std::less<>> refusedKeys_;
    Log& log_;
    std::function<void()> refused_;
    bool refusedShown_ = false;
    // A journal whose removal the browser refused: it must go before anything newer is written,
    // or the next start would replay it over the newer state.
    bool journalLeft_ = false;
};

}  // namespace lifelong
