// The saved-state store on disk: one SQLite file in WAL mode. A change is committed before the
// call returns, or, inside a batch, with the batch's other changes in one transaction when the
// batch commits; reads come from an in-memory copy loaded when the save is opened.
#pragma once

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace lifelong {

class SqliteStore : public KeyValueStore {
public:
    // Opens the save at `path`, creating it and its folders if missing. A file that is not a
    // readable save is moved aside to `<path>.corrupt-<UTC time>` (never deleted) and a new
    // save is started. Null, with an error logged, when no save can be kept at `path`.
    // `log` must outlive the store.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, Log& log);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool HasKey(std::string_view key) const override;

    std::vector<StoreEntry> Entries() const override;

    // Folds the write-ahead log into the save once it has grown: the log is never folded in
    // during a change, where the flush would stall a game action.
    void Tidy() override;

    // True while some change is only in memory because writing it failed; every later
    // change retries it.
    bool HasUnsavedChanges() const { return behind_; }

protected:
    const StoredValue* Stored(std::string_view key) const override { return mirror_.Find(key); }
    void Write(std::string_view key, StoredValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void OnBatchCommit() override { Flush(); }

private:
    SqliteStore(sqlite3* db, Log& log);

    bool PrepareStatements();
    bool LoadEntries();

    void Changed(std::string_view key);
    void Flush();
    bool WritePending();
    bool WriteKey(std::string_view key);
    bool Exec(const char* sql);
    void ReportSync(bool wasBehind, bool synced);
    bool Step(sqlite3_stmt* statement);
    bool Checkpoint();
    static int OnLogCommit(void* store, sqlite3* db, const char* database, int logPages);

    sqlite3* db_;
    Log& log_;
    sqlite3_stmt* replace_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    MemoryStore mirror_;
    // Keys whose value on disk is behind the mirror, and whether a DeleteAll still has to
    // reach the disk; both stay set until the transaction holding them commits.
    std::set<std::string, std::less<>> unsaved_;
    bool clearPending_ = false;
    bool behind_ = false;  // the last attempt to write failed
    int logPages_ = 0;     // pages in the write-ahead log since it was last folded in
    std::string lastError_;
};

}  // namespace lifelong
