// The saved-state store on disk: one SQLite file in WAL mode. Every change is committed before
// the call returns; reads come from an in-memory copy loaded when the save is opened.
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

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    std::vector<StoreEntry> Entries() const override;

    // True while some change is only in memory because writing it failed; every later
    // change retries it.
    bool HasUnsavedChanges() const { return clearPending_ || !unsaved_.empty(); }

private:
    SqliteStore(sqlite3* db, Log& log);

    bool PrepareStatements();
    bool LoadEntries();

    void SaveKey(std::string_view key);
    bool Sync(std::optional<std::string_view> firstKey);
    bool SyncKey(std::string_view key);
    void ReportSync(bool wasBehind, bool synced);
    bool Step(sqlite3_stmt* statement);

    sqlite3* db_;
    Log& log_;
    sqlite3_stmt* replace_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    MemoryStore mirror_;
    // Keys whose value on disk is behind the mirror, and whether a DeleteAll still has to
    // reach the disk; both stay set until a write succeeds.
    std::set<std::string, std::less<>> unsaved_;
    bool clearPending_ = false;
    std::string lastError_;
};

}  // namespace lifelong
