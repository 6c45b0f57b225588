// The saved-state store: a flat map from key to one typed value (int32, float or string).
// A read with a type other than the stored one gives the caller's default, as a missing key does.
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

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every entry, sorted by key; for the runner's `store` command and for tests.
    virtual std::vector<StoreEntry> Entries() const = 0;
};

}  // namespace lifelong
