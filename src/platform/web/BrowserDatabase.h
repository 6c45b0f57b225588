// What the page's saved-state stores ask of the browser's database (IndexedDB on the page): the
// entries it loaded before the game started, and transactions that make all of their changes or
// none, each heard of later as written (on disk), refused (the storage is full or turned off) or
// taken (another tab plays the life now, and this one may write nothing more).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/StoreJournal.h"

namespace lifelong {

// The database's stores: the saved game, the game services' records, and the page's own marks.
inline constexpr std::string_view kSaveStore = "save";
inline constexpr std::string_view kRecordsStore = "records";
inline constexpr std::string_view kMarksStore = "meta";

// A key and its tagged value text ("i:5"), as a store holds them.
struct DatabaseEntry {
    std::string key;
    std::string text;

    bool operator==(const DatabaseEntry&) const = default;
};

struct DatabaseChange {
    std::string store;
    StorageChange change;

    bool operator==(const DatabaseChange&) const = default;
};

enum class WriteOutcome { Written = 1, Refused = 2, Taken = 3 };

class BrowserDatabase {
public:
    virtual ~BrowserDatabase() = default;

    // False when the page has no database (none in this browser, or it would not open): then
    // nothing can be saved.
    virtual bool Opened() const = 0;
    // The entries of `store` as the page loaded them before the game started, in key order.
    virtual std::vector<DatabaseEntry> Entries(std::string_view store) const = 0;
    // Begins one transaction making every change in order, or none of them. `done` hears how it
    // ended, always later and never from inside Write; transactions end in the order begun.
    virtual void Write(const std::vector<DatabaseChange>& changes, std::function<void(WriteOutcome)> done) = 0;
};

}  // namespace lifelong
