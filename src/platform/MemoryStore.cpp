// The in-memory saved-state store: an ordered map from key to typed value.
#include "platform/MemoryStore.h"

#include <utility>

namespace lifelong {

// Gives null both for a missing key and for a value of another type, so the typed getters fall
// back to the default in either case. Nothing is converted: GetFloat on a stored int32 5 returns
// the caller's default.
template <typename T>
const T* MemoryStore::FindAs(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = FindAs<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Erasing a missing key does nothing here, though DeleteKey has already counted it as a write.
void MemoryStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

std::vector<StoreEntry> MemoryStore::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        // Keys and values are copied, so the list stays usable after later changes to the store.
        entries.push_back({key, value});
    }
    return entries;
}

const StoredValue* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Called directly, this skips Put: the value is not compared with the stored one and Writes() does
// not grow.
void MemoryStore::Set(std::string_view key, StoredValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // The new value may be of another type than the old one; the key then answers only to the
        // getter of the new type.
        it->second = std::move(value);
    }
}

}  // namespace lifelong
