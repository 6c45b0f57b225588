// The saved-state store kept in memory only: the tests' store, the headless runner's default,
// and the read cache behind the on-disk store.
#pragma once

#include "platform/KeyValueStore.h"

#include <functional>
#include <map>
#include <utility>

namespace lifelong {

class MemoryStore : public KeyValueStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool HasKey(std::string_view key) const override;

    std::vector<StoreEntry> Entries() const override;

    // The stored value of any type; null for a missing key. Valid until the next change.
    const StoredValue* Find(std::string_view key) const;
    // Sets the value as it is, for the stores that keep their copy here.
    void Set(std::string_view key, StoredValue value);

protected:
    const StoredValue* Stored(std::string_view key) const override { return Find(key); }
    void Write(std::string_view key, StoredValue value) override { Set(key, std::move(value)); }
    void Erase(std::string_view key) override;
    void EraseAll() override { values_.clear(); }

private:
    template <typename T>
    const T* FindAs(std::string_view key) const;

    // std::string orders by unsigned bytes, which is the order Entries() promises.
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace lifelong
