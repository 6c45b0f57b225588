// The page's saved game and game-services records, kept in the browser's database: both stores
// over one writer, opened on what the page loaded. At the first start of a database that has not
// done so, the life an older page left in localStorage is moved in, with the mark that it was,
// in one transaction; localStorage is never read again after that.
#pragma once

#include <memory>

#include "platform/Log.h"
#include "platform/web/BrowserDatabase.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/DatabaseWriter.h"
#include "platform/web/IndexedDbStore.h"

namespace lifelong {

class PageSaves {
public:
    // The mark, in the marks store, that localStorage's life was moved in.
    static constexpr std::string_view kMovedMark = "movedFromLocalStorage";

    PageSaves(BrowserDatabase& database, const BrowserStorage& oldStorage, Log& log, SaveNotices notices);

    IndexedDbStore& Save() { return *save_; }
    IndexedDbStore& Records() { return *records_; }
    const DatabaseWriter& Writer() const { return writer_; }

private:
    DatabaseWriter writer_;
    std::unique_ptr<IndexedDbStore> save_;
    std::unique_ptr<IndexedDbStore> records_;
};

}  // namespace lifelong
