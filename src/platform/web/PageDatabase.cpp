// IndexedDB through a few small JavaScript functions; web/storage.js does the rest.
#include "platform/web/PageDatabase.h"

#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, lifelong_db_opened, (), {
    const s = globalThis.lifelongStorage;
    return s && s.loaded ? 1 : 0;
});
// Gives 0 when the page has no storage script or holds nothing loaded for this store, so Entries
// returns an empty list then.
EM_JS(int, lifelong_db_count, (const char* store), {
    const s = globalThis.lifelongStorage;
    const list = s && s.loaded && s.loaded[UTF8ToString(store)];
    return list ? list.length : 0;
});
// The key (part 0) or the value (part 1) of entry `index`, copied into malloc'd memory, its
// length written to `length`; 0 when there is none.
EM_JS(char*, lifelong_db_part, (const char* store, int index, int part, int* length), {
    const s = globalThis.lifelongStorage;
    const list = s && s.loaded && s.loaded[UTF8ToString(store)];
    const bytes = list && list[index] && list[index][part];
    if (!bytes) return 0;
    const p = _malloc(bytes.length + 1);
    if (!p) return 0;
    HEAPU8.set(bytes, p);
    HEAP32[length >> 2] = bytes.length;
    return p;
});
EM_JS(void, lifelong_db_begin, (), {
    const s = globalThis.lifelongStorage;
    if (s) s.begin();
});
// Key and value come with their lengths, so zero bytes inside them survive. slice copies them out
// of the program's memory, so the caller's strings need to live only until this returns. The kind
// crosses as a character code and arrives as a one-character string.
EM_JS(void, lifelong_db_change, (const char* store, int kind, const char* key, int keyBytes, const char* value, int valueBytes), {
    const s = globalThis.lifelongStorage;
    if (s) s.change(UTF8ToString(store), String.fromCharCode(kind), HEAPU8.slice(key, key + keyBytes), HEAPU8.slice(value, value + valueBytes));
});
// Without the storage script the answer still comes, from a promise callback, so it never runs
// inside the Write that asked for it.
EM_JS(void, lifelong_db_commit, (double id), {
    const done = (outcome) => Module['_lifelong_storage_written'](id, outcome);
    const s = globalThis.lifelongStorage;
    if (s) s.commit(done);
    else Promise.resolve().then(() => done(2));
});
// clang-format on
#endif

namespace lifelong {

namespace {

// Ids go on across the games of one page, so an answer meant for an earlier one never reaches this.
std::uint64_t nextId = 1;

#ifdef __EMSCRIPTEN__
// Takes over a malloc'd buffer, which must not be null: its bytes are copied by length and it is
// freed here.
std::string TakeBytes(char* bytes, int length) {
    std::string text(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return text;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__

bool PageDatabase::Opened() const { return lifelong_db_opened() != 0; }

std::vector<DatabaseEntry> PageDatabase::Entries(std::string_view store) const {
    const std::string name(store);
    const int count = lifelong_db_count(name.c_str());
    std::vector<DatabaseEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int keyLength = 0, textLength = 0;
        char* key = lifelong_db_part(name.c_str(), i, 0, &keyLength);
        char* text = lifelong_db_part(name.c_str(), i, 1, &textLength);
        // An empty key or value still has a buffer, so null means a missing part or a failed
        // allocation. Such an entry is skipped, and whichever half did arrive is freed.
        if (key && text) {
            entries.push_back({TakeBytes(key, keyLength), TakeBytes(text, textLength)});
        } else {
            std::free(key);
            std::free(text);
        }
    }
    return entries;
}

void PageDatabase::Write(const std::vector<DatabaseChange>& changes, std::function<void(WriteOutcome)> done) {
    const std::uint64_t id = nextId++;
    // Stored before the commit, so the answer finds its callback under this id.
    waiting_.emplace(id, std::move(done));
    lifelong_db_begin();
    for (const DatabaseChange& c : changes) {
        lifelong_db_change(c.store.c_str(), static_cast<int>(c.change.kind), c.change.key.data(),
                           static_cast<int>(c.change.key.size()), c.change.text.data(),
                           static_cast<int>(c.change.text.size()));
    }
    // The id crosses as a double, which holds whole numbers exactly up to 2^53.
    lifelong_db_commit(static_cast<double>(id));
}

#else

bool PageDatabase::Opened() const { return false; }
std::vector<DatabaseEntry> PageDatabase::Entries(std::string_view) const { return {}; }
// Keeps the callback under a new id without calling it; only Finished with that id runs it.
void PageDatabase::Write(const std::vector<DatabaseChange>&, std::function<void(WriteOutcome)> done) {
    waiting_.emplace(nextId++, std::move(done));
}

#endif

void PageDatabase::Finished(double id, int outcome) {
    // Written as a negation so that NaN is turned away too. The bounds, 1 up to 2^53, keep the
    // cast below in range.
    if (!(id >= 1 && id < 9007199254740992.0)) return;
    const auto found = waiting_.find(static_cast<std::uint64_t>(id));
    if (found == waiting_.end()) return;
    // The entry is gone before the callback runs, so a second answer with the same id finds
    // nothing, and the callback may itself start another Write.
    const std::function<void(WriteOutcome)> done = std::move(found->second);
    waiting_.erase(found);
    // Anything but written or taken is a refusal: the changes wait for the next transaction.
    const bool known = outcome == static_cast<int>(WriteOutcome::Written) || outcome == static_cast<int>(WriteOutcome::Taken);
    done(known ? static_cast<WriteOutcome>(outcome) : WriteOutcome::Refused);
}

}  // namespace lifelong
