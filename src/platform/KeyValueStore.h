// The saved-state store: a flat map from key to one typed value (int32, float or string).
// A read with a type other than the stored one gives the caller's default, as a missing key does.
// Writing the value already stored writes nothing; a batch gathers the writes of one game action.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lifelong {

using StoredValue = std::variant<std::int32_t, float, std::string>;

struct StoreEntry {
    std::string key;
    StoredValue value;
};

// Same type and same value; floats by bit pattern, so -0 replaces 0 and a NaN its own twin only.
bool SameStoredValue(const StoredValue& a, const StoredValue& b);

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    void SetInt(std::string_view key, std::int32_t value) { Put(key, StoredValue(value)); }
    void SetFloat(std::string_view key, float value) { Put(key, StoredValue(value)); }
    void SetString(std::string_view key, std::string_view value) { Put(key, StoredValue(std::string(value))); }

    virtual bool HasKey(std::string_view key) const = 0;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every entry, sorted by key; for the runner's `store` command and for tests.
    virtual std::vector<StoreEntry> Entries() const = 0;

    // Writes between the first BeginBatch and its matching CommitBatch reach the disk together
    // when the outermost batch commits; reads see them at once. A batch without writes costs nothing.
    void BeginBatch();
    void CommitBatch();
    bool InBatch() const { return batchDepth_ > 0; }
    // Writes what the open batches hold so far, together, and leaves them open: for an action
    // whose next step must find its first on the disk (a restore, between the two stores).
    void CommitNow() {
        if (InBatch()) OnBatchCommit();
    }

    // A quiet moment, between game actions: work a store can put off (folding a log into the
    // file) is done here rather than in an action.
    virtual void Tidy() {}

    // How many writes and deletes have reached the store's back end since it was opened.
    std::uint64_t Writes() const { return writes_; }

protected:
    // The value the back end holds now, or null when it holds none or may be behind.
    virtual const StoredValue* Stored(std::string_view key) const = 0;
    virtual void Write(std::string_view key, StoredValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual void OnBatchCommit() {}

private:
    void Put(std::string_view key, StoredValue value);

    int batchDepth_ = 0;
    std::uint64_t writes_ = 0;
};

}  // namespace lifelong
