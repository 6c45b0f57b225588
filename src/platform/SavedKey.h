// A saved key declared once, with its type and its default: `constexpr SavedFloat kMoney{"money", 3000.f}`
// reads and writes "money" as a float wherever the game uses it. A formed key joins a fixed prefix and
// suffix with the content name of a catalogue entry ("learn_" + a language's name).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

namespace lifelong {

enum class SavedType { Int, Float, String };

inline std::string_view SavedTypeName(SavedType type) {
    switch (type) {
        case SavedType::Int: return "int";
        case SavedType::Float: return "float";
        case SavedType::String: return "string";
    }
    return "?";
}

// What a clash check knows of one declaration: who owns it, its type and how its spelling is made.
struct SavedKeyDecl {
    std::string_view owner;  // the subsystem that reads and writes it
    SavedType type = SavedType::Int;
    std::string_view prefix;  // a fixed key's whole spelling
    std::string_view suffix;
    std::string_view kind;  // empty for a fixed key, else the component type whose content names form it
    // The values an int key may hold, where the game gives it a range (a 0/1 flag, a count); a
    // restored backup is checked against it.
    std::int32_t least = std::numeric_limits<std::int32_t>::min();
    std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // The same for a float key (money is finite, a pet's health never negative); NaN is within
    // no range, and a float key without one may hold any bits.
    bool floatsRanged = false;
    float leastFloat = -std::numeric_limits<float>::infinity();
    float mostFloat = std::numeric_limits<float>::infinity();

    bool IsFormed() const { return !kind.empty(); }
    constexpr SavedKeyDecl Within(std::int32_t low, std::int32_t high) const {
        SavedKeyDecl ranged = *this;
        ranged.least = low;
        ranged.most = high;
        return ranged;
    }
    constexpr SavedKeyDecl WithinFloats(float low, float high) const {
        SavedKeyDecl ranged = *this;
        ranged.floatsRanged = true;
        ranged.leastFloat = low;
        ranged.mostFloat = high;
        return ranged;
    }
    // Whether a value of the key's type is one it can hold.
    bool Holds(std::int32_t value) const { return value >= least && value <= most; }
    bool Holds(float value) const { return !floatsRanged || (value >= leastFloat && value <= mostFloat); }
    std::string Spelling(std::string_view contentName = {}) const {
        return std::string(prefix) + std::string(contentName) + std::string(suffix);
    }
};

namespace saved {

template <class T>
struct Stored;

template <>
struct Stored<std::int32_t> {
    using Default = std::int32_t;
    using Value = std::int32_t;
    using Param = std::int32_t;
    static constexpr SavedType kType = SavedType::Int;
    static Value Get(const KeyValueStore& store, std::string_view key, Default fallback) {
        return store.GetInt(key, fallback);
    }
    static void Set(KeyValueStore& store, std::string_view key, Param value) { store.SetInt(key, value); }
};

template <>
struct Stored<float> {
    using Default = float;
    using Value = float;
    using Param = float;
    static constexpr SavedType kType = SavedType::Float;
    static Value Get(const KeyValueStore& store, std::string_view key, Default fallback) {
        return store.GetFloat(key, fallback);
    }
    static void Set(KeyValueStore& store, std::string_view key, Param value) { store.SetFloat(key, value); }
};

template <>
struct Stored<std::string> {
    using Default = std::string_view;  // so a string key can be constexpr
    using Value = std::string;
    using Param = std::string_view;
    static constexpr SavedType kType = SavedType::String;
    static Value Get(const KeyValueStore& store, std::string_view key, Default fallback) {
        return store.GetString(key, fallback);
    }
    static void Set(KeyValueStore& store, std::string_view key, std::string_view value) {
        store.SetString(key, value);
    }
};

}  // namespace saved

// A key of one fixed spelling. A stored value of another type reads as the default, as a missing one does.
template <class T>
struct SavedKey {
    using Stored = saved::Stored<T>;

    std::string_view name;
    typename Stored::Default defaultValue;

    typename Stored::Value Get(const KeyValueStore& store) const { return Stored::Get(store, name, defaultValue); }
    void Set(KeyValueStore& store, typename Stored::Param value) const { Stored::Set(store, name, value); }
    bool IsIn(const KeyValueStore& store) const { return store.HasKey(name); }
    void Delete(KeyValueStore& store) const { store.DeleteKey(name); }

    constexpr SavedKeyDecl Declared(std::string_view owner) const { return {owner, Stored::kType, name, {}, {}}; }
};

// A key formed from a content name: prefix + name + suffix, for every entry of `kind`.
template <class T>
struct SavedKeyPattern {
    using Stored = saved::Stored<T>;

    std::string_view kind;
    std::string_view prefix;
    std::string_view suffix;
    typename Stored::Default defaultValue;

    std::string Key(std::string_view contentName) const {
        return std::string(prefix) + std::string(contentName) + std::string(suffix);
    }
    typename Stored::Value Get(const KeyValueStore& store, std::string_view contentName) const {
        return Stored::Get(store, Key(contentName), defaultValue);
    }
    void Set(KeyValueStore& store, std::string_view contentName, typename Stored::Param value) const {
        Stored::Set(store, Key(contentName), value);
    }
    bool IsIn(const KeyValueStore& store, std::string_view contentName) const {
        return store.HasKey(Key(contentName));
    }
    void Delete(KeyValueStore& store, std::string_view contentName) const { store.DeleteKey(Key(contentName)); }

    constexpr SavedKeyDecl Declared(std::string_view owner) const {
        return {owner, Stored::kType, prefix, suffix, kind};
    }
};

using SavedInt = SavedKey<std::int32_t>;
using SavedFloat = SavedKey<float>;
using SavedString = SavedKey<std::string>;
using SavedIntPattern = SavedKeyPattern<std::int32_t>;
using SavedFloatPattern = SavedKeyPattern<float>;
using SavedStringPattern = SavedKeyPattern<std::string>;

}  // namespace lifelong
