// Calls into the page; natively (tests) they do nothing.
#include "platform/web/WebHostCalls.h"

#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, lifelong_host_call2, (const char* name, const char* a, const char* b), {
    const host = globalThis.lifelongHost;
    const fn = host && host[UTF8ToString(name)];
    if (typeof fn === "function") fn.call(host, UTF8ToString(a), UTF8ToString(b));
});
// The flag crosses as an int, and !! hands the page a real boolean. Without a host, or without its
// setMuted, the call does nothing.
EM_JS(void, lifelong_host_muted, (const char* source, int muted), {
    const host = globalThis.lifelongHost;
    if (host && typeof host.setMuted === "function") host.setMuted(UTF8ToString(source), !!muted);
});
// The first ten characters of the ISO text are the date. The buffer comes from _malloc and belongs
// to the caller, who must free it; it is null when the allocation fails.
EM_JS(char*, lifelong_today, (), {
    return ((s) => { const n = lengthBytesUTF8(s) + 1; const p = _malloc(n); if (p) stringToUTF8(s, p, n); return p; })(new Date().toISOString().slice(0, 10));
});
// clang-format on
#endif

namespace lifelong {

namespace {

// The views are copied into strings because they need not end in a NUL, which the JavaScript side
// reads up to. The temporaries live until the call returns, and by then the page has its own
// strings.
void Call(const char* name, std::string_view a, std::string_view b) {
#ifdef __EMSCRIPTEN__
    lifelong_host_call2(name, std::string(a).c_str(), std::string(b).c_str());
#else
    (void)name, (void)a, (void)b;
#endif
}

}  // namespace

void WebAudioOutput::PlayOnce(std::string_view source, std::string_view clip) { Call("playOnce", source, clip); }

void WebAudioOutput::StartLoop(std::string_view source, std::string_view clip) { Call("startLoop", source, clip); }

void WebAudioOutput::SetMuted(std::string_view source, bool muted) {
#ifdef __EMSCRIPTEN__
    lifelong_host_muted(std::string(source).c_str(), muted ? 1 : 0);
#else
    (void)source, (void)muted;
#endif
}

void WebLog(std::string_view level, std::string_view text) { Call("log", level, text); }

void WebStorageRefused() { Call("storageRefused", "", ""); }

void WebStorageSaved() { Call("storageSaved", "", ""); }

std::string WebToday() {
#ifdef __EMSCRIPTEN__
    char* text = lifelong_today();
    std::string today(text ? text : "");
    // Freed only after the copy above; after a failed allocation this frees null, which does
    // nothing, and the date is empty.
    std::free(text);
    return today;
#else
    return {};
#endif
}

}  // namespace lifelong
