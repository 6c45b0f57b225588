// What every store shares: a write of the value already stored is dropped before it reaches the
// back end, and nested batches fold into the outermost one.
#include "platform/KeyValueStore.h"

#include <cstring>

namespace lifelong {

bool SameStoredValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* real = std::get_if<float>(&a)) {
        // By bytes: the web build's library has no std::bit_cast.
        return std::memcmp(real, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

void KeyValueStore::Put(std::string_view key, StoredValue value) {
    const StoredValue* stored = Stored(key);
    if (stored && SameStoredValue(*stored, value)) return;
    ++writes_;
    Write(key, std::move(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    ++writes_;
    Erase(key);
}

void KeyValueStore::DeleteAll() {
    ++writes_;
    EraseAll();
}

void KeyValueStore::BeginBatch() { ++batchDepth_; }

void KeyValueStore::CommitBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) OnBatchCommit();
}

}  // namespace lifelong
