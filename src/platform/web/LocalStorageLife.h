// The life an older version of the page kept in localStorage (one entry per key under a prefix,
// and the journal a tab closed in the middle of an action may have left beside them): read once,
// to be moved into the page's database, and never written.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/web/BrowserDatabase.h"
#include "platform/web/BrowserStorage.h"

namespace lifelong {

class LocalStorageLife {
public:
    // Every entry under `prefix` (named without it, its text as it was), with the changes of a
    // journal left beside them applied, as the older page would have at its next start; a journal
    // that cannot be read is left out, with a logged error. In key order.
    static std::vector<DatabaseEntry> Read(const BrowserStorage& storage, std::string_view prefix, Log& log);
};

}  // namespace lifelong
