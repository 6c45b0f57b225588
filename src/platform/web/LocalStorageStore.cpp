// localStorage through a few small JavaScript functions; every value also lives in memory, so
// reads are fast and a refused write never loses the game's state for this run.
#include "platform/web/LocalStorageStore.h"

#include <charconv>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/ShortestNumber.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
// Strings go to the game through malloc (Debian's emscripten has no stringToNewUTF8).
EM_JS(int, lifelong_ls_count, (), {
    try { return localStorage.length; } catch (e) { return 0; }
});
EM_JS(char*, lifelong_ls_key, (int index), {
    try { const k = localStorage.key(index); return k === null ? 0 : ((s) => { const n = lengthBytesUTF8(s) + 1; const p = _malloc(n); if (p) stringToUTF8(s, p, n); return p; })(k); } catch (e) { return 0; }
});
EM_JS(char*, lifelong_ls_get, (const char* key), {
    try { const v = localStorage.getItem(UTF8ToString(key)); return v === null ? 0 : ((s) => { const n = lengthBytesUTF8(s) + 1; const p = _malloc(n); if (p) stringToUTF8(s, p, n); return p; })(v); }
    catch (e) { return 0; }
});
EM_JS(int, lifelong_ls_set, (const char* key, const char* value, int valueBytes), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value, valueBytes)); return 1; } catch (e) { return 0; }
});
EM_JS(int, lifelong_ls_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
});
EM_JS(void, lifelong_ls_persist, (), {
    try { if (navigator.storage && navigator.storage.persist) navigator.storage.persist(); } catch (e) {}
});
// clang-format on
#endif

namespace lifelong {

namespace {

#ifdef __EMSCRIPTEN__
std::string TakeString(char* text) {
    std::string value(text ? text : "");
    std::free(text);
    return value;
}
#endif

}  // namespace

std::optional<StoredValue> LocalStorageStore::Decode(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    if (text[0] == 's') return StoredValue(std::string(body));
    if (text[0] == 'i') {
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
        if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
        return StoredValue(value);
    }
    if (text[0] == 'f') {
        // strtof reads "nan" and "inf" as well, so every float the game wrote comes back.
        const std::string copy(body);
        char* end = nullptr;
        const float value = std::strtof(copy.c_str(), &end);
        if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
        return StoredValue(value);
    }
    return std::nullopt;
}

std::string LocalStorageStore::Encode(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        return "f:" + ShortestText(*f);
    }
    return "s:" + std::get<std::string>(value);
}

LocalStorageStore::LocalStorageStore(Log& log, std::function<void()> refused, std::string prefix)
    : prefix_(std::move(prefix)), log_(log), refused_(std::move(refused)) {
#ifdef __EMSCRIPTEN__
    // One request per page: the save and the services' records share the browser's storage,
    // and some browsers ask the player each time.
    static bool persistenceAsked = false;
    if (!persistenceAsked) {
        persistenceAsked = true;
        lifelong_ls_persist();
    }
    const int count = lifelong_ls_count();
    for (int i = 0; i < count; ++i) {
        const std::string key = TakeString(lifelong_ls_key(i));
        if (key.compare(0, prefix_.size(), prefix_) != 0) continue;
        const std::string text = TakeString(lifelong_ls_get(key.c_str()));
        // A value we cannot read is left where it is and reads as missing.
        if (auto value = Decode(text)) memory_.Set(key.substr(prefix_.size()), *value);
    }
#endif
}

void LocalStorageStore::NoteRefused(std::string_view what) {
    log_.Error("the browser refused to save " + std::string(what) + "; progress is kept only until the page closes");
    if (!refusedShown_) {
        refusedShown_ = true;
        if (refused_) refused_();
    }
}

const StoredValue* LocalStorageStore::Stored(std::string_view key) const {
    return refusedKeys_.count(key) ? nullptr : memory_.Find(key);
}

void LocalStorageStore::Write(std::string_view key, StoredValue value) {
#ifdef __EMSCRIPTEN__
    const std::string encoded = Encode(value);
#endif
    memory_.Set(key, std::move(value));
#ifdef __EMSCRIPTEN__
    if (!lifelong_ls_set(Prefixed(key).c_str(), encoded.c_str(), static_cast<int>(encoded.size()))) {
        refusedKeys_.emplace(key);
        NoteRefused(key);
        return;
    }
#endif
    if (auto refused = refusedKeys_.find(key); refused != refusedKeys_.end()) refusedKeys_.erase(refused);
}

std::int32_t LocalStorageStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return memory_.GetInt(key, defaultValue);
}
float LocalStorageStore::GetFloat(std::string_view key, float defaultValue) const {
    return memory_.GetFloat(key, defaultValue);
}
std::string LocalStorageStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return memory_.GetString(key, defaultValue);
}
bool LocalStorageStore::HasKey(std::string_view key) const { return memory_.HasKey(key); }

void LocalStorageStore::Erase(std::string_view key) {
    memory_.DeleteKey(key);
#ifdef __EMSCRIPTEN__
    lifelong_ls_remove(Prefixed(key).c_str());
#endif
}

void LocalStorageStore::EraseAll() {
    memory_.DeleteAll();
    refusedKeys_.clear();
#ifdef __EMSCRIPTEN__
    // Every entry of ours, also those that could not be read at start; others' entries stay.
    for (int i = lifelong_ls_count() - 1; i >= 0; --i) {
        const std::string key = TakeString(lifelong_ls_key(i));
        if (key.compare(0, prefix_.size(), prefix_) == 0) lifelong_ls_remove(key.c_str());
    }
#endif
}

std::vector<StoreEntry> LocalStorageStore::Entries() const { return memory_.Entries(); }

}  // namespace lifelong
