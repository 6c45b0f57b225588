// The saved-state store of the browser: one localStorage entry per key under "lifelong:",
// each value tagged with its type ("i:5", "f:3000", "s:text"). Entries without our prefix are
// never touched. A write the browser refuses keeps the game going on the value in memory.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/MemoryStore.h"

namespace lifelong {

class LocalStorageStore : public KeyValueStore {
public:
    // Reads every entry of ours into memory; `refused` runs once, at the first refused write.
    // `prefix` keeps stores apart: "lifelong:" for the saved game, another for the services.
    LocalStorageStore(Log& log, std::function<void()> refused, std::string prefix = "lifelong:");

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    std::vector<StoreEntry> Entries() const override;

    // "i:5" -> 5; a text that is no tagged value gives nothing.
    static std::optional<StoredValue> Decode(std::string_view text);
    static std::string Encode(const StoredValue& value);

protected:
    // Every write reaches localStorage at once, so a batch has nothing to add.
    const StoredValue* Stored(std::string_view key) const override;
    void Write(std::string_view key, StoredValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

private:
    void NoteRefused(std::string_view what);

    std::string Prefixed(std::string_view key) const { return prefix_ + std::string(key); }

    std::string prefix_;
    MemoryStore memory_;
    // Keys whose last write the browser refused: the next write of the same value tries again.
    std::set<std::string, std::less<>> refusedKeys_;
    Log& log_;
    std::function<void()> refused_;
    bool refusedShown_ = false;
};

}  // namespace lifelong
