// The saved-state store kept in memory only: the tests' store, the headless runner's default,
// and the read cache behind the on-disk store.
#pragma once

#include "platform/KeyValueStore.h"

#include <functional>
#include <map>

namespace lifelong {

class MemoryStore : public KeyValueStore {
public:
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

    // The stored value of any type; null for a missing key. Valid until the next change.
    const StoredValue* Find(std::string_view key) const;
    void Set(std::string_view key, StoredValue value);

private:
    template <typename T>
    const T* FindAs(std::string_view key) const;

    // std::string orders by unsigned bytes, which is the order Entries() promises.
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace lifelong
