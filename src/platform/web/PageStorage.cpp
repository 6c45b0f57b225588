// localStorage through a few small JavaScript functions. Text comes back with its byte length,
// since emscripten's own conversions stop at a NUL.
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
// clang-format on
#endif

namespace lifelong {

#ifdef __EMSCRIPTEN__

namespace {

std::optional<std::string> TakeString(char* text, int length) {
    if (!text) return std::nullopt;
    std::string value(text, static_cast<std::size_t>(length));
    std::free(text);
    return value;
}

}  // namespace

int PageStorage::Count() const { return lifelong_ls_count(); }

std::optional<std::string> PageStorage::Key(int index) const {
    int length = 0;
    return TakeString(lifelong_ls_key(index, &length), length);
}

std::optional<std::string> PageStorage::Get(std::string_view key) const {
    int length = 0;
    return TakeString(lifelong_ls_get(key.data(), static_cast<int>(key.size()), &length), length);
}

#else

int PageStorage::Count() const { return 0; }
std::optional<std::string> PageStorage::Key(int) const { return std::nullopt; }
std::optional<std::string> PageStorage::Get(std::string_view) const { return std::nullopt; }

#endif

}  // namespace lifelong
