// Holds a store batch open for one game action: its writes are committed together when the
// guard goes. Guards nest (only the outermost commits); a null store is allowed and does nothing.
#pragma once

#include "platform/KeyValueStore.h"

namespace lifelong {

class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore* store) : store_(store) {
        if (store_) store_->BeginBatch();
    }
    ~StoreBatch() {
        if (store_) store_->CommitBatch();
    }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore* store_;
};

}  // namespace lifelong
