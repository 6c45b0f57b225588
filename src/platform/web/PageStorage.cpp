// localStorage through a few small JavaScript functions. Text goes to the page with its byte
// length and comes back with it, since emscripten's own conversions stop at a NUL.
#include "platform/web/PageStorage.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
// Strings go to the game through malloc (Debian's emscripten has no stringToNewUTF8); the
// length is written to `length`, and 0 comes back for a key or value that is not there.
EM_JS(int, lifelong_ls_count, (), {
    try { return localStorage.length; } catch (e) { return 0; }
});
EM_JS(char*, lifelong_ls_key, (int index, int* length), {
    try {
        const k = localStorage.key(index);
        if (k === null) return 0;
        const n = lengthBytesUTF8(k); const p = _malloc(n + 1);
        if (p) { stringToUTF8(k, p, n + 1); HEAP32[length >> 2] = n; }
        return p;
    } catch (e) { return 0; }
});
EM_JS(char*, lifelong_ls_get, (const char* key, int keyBytes, int* length), {
    try {
        const v = localStorage.getItem(new TextDecoder().decode(HEAPU8.subarray(key, key + keyBytes)));
        if (v === null) return 0;
        const n = lengthBytesUTF8(v); const p = _malloc(n + 1);
        if (p) { stringToUTF8(v, p, n + 1); HEAP32[length >> 2] = n; }
        return p;
    } catch (e) { return 0; }
});
EM_JS(int, lifelong_ls_set, (const char* key, int keyBytes, const char* value, int valueBytes), {
    try {
        const text = (p, n) => new TextDecoder().decode(HEAPU8.subarray(p, p + n));
        localStorage.setItem(text(key, keyBytes), text(value, valueBytes));
        return 1;
    } catch (e) { return 0; }
});
EM_JS(int, lifelong_ls_remove, (const char* key, int keyBytes), {
    try { localStorage.removeItem(new TextDecoder().decode(HEAPU8.subarray(key, key + keyBytes))); return 1; } catch (e) { return 0; }
});
EM_JS(void, lifelong_ls_persist, (), {
    try { if (navigator.storage && navigator.storage.persist) navigator.storage.persist(); } catch (e) {}
});
// clang-format on
#endif

namespace lifelong {

namespace {

#ifdef __EMSCRIPTEN__
std::optional<std::string> TakeString(char* text, int length) {
    if (!text) return std::nullopt;
    std::string value(text, static_cast<std::size_t>(length));
    std::free(text);
    return value;
}

int Bytes(std::string_view text) { return static_cast<int>(text.size()); }
#endif

}  // namespace

#ifdef __EMSCRIPTEN__

PageStorage::PageStorage() {
    // One request per page, however often the game starts: some browsers ask the player each time.
    static bool persistenceAsked = false;
    if (!persistenceAsked) {
        persistenceAsked = true;
        lifelong_ls_persist();
    }
}

int PageStorage::Count() const { return lifelong_ls_count(); }

std::optional<std::string> PageStorage::Key(int index) const {
    int length = 0;
    return TakeString(lifelong_ls_key(index, &length), length);
}

std::optional<std::string> PageStorage::Get(std::string_view key) const {
    int length = 0;
    return TakeString(lifelong_ls_get(key.data(), Bytes(key), &length), length);
}

bool PageStorage::Set(std::string_view key, std::string_view value) {
    return lifelong_ls_set(key.data(), Bytes(key), value.data(), Bytes(value)) != 0;
}

bool PageStorage::Remove(std::string_view key) { return lifelong_ls_remove(key.data(), Bytes(key)) != 0; }

#else

PageStorage::PageStorage() = default;
int PageStorage::Count() const { return 0; }
std::optional<std::string> PageStorage::Key(int) const { return std::nullopt; }
std::optional<std::string> PageStorage::Get(std::string_view) const { return std::nullopt; }
bool PageStorage::Set(std::string_view, std::string_view) { return false; }
bool PageStorage::Remove(std::string_view) { return false; }

#endif

}  // namespace lifelong
