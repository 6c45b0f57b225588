// Opens the page's two stores, moving an older page's life over from localStorage once.
#include "platform/web/PageSaves.h"

#include <algorithm>
#include <string>

#include "platform/web/LocalStorageLife.h"
#include "platform/web/StorePrefixes.h"

namespace lifelong {

namespace {

bool Moved(const BrowserDatabase& database) {
    const std::vector<DatabaseEntry> marks = database.Entries(kMarksStore);
    return std::any_of(marks.begin(), marks.end(), [](const DatabaseEntry& e) { return e.key == PageSaves::kMovedMark; });
}

void AddSets(std::vector<DatabaseChange>& changes, std::string_view store, const std::vector<DatabaseEntry>& entries) {
    for (const DatabaseEntry& entry : entries) {
        changes.push_back({std::string(store), {StorageChange::Kind::Set, entry.key, entry.text}});
    }
}

}  // namespace

PageSaves::PageSaves(BrowserDatabase& database, const BrowserStorage& oldStorage, Log& log, SaveNotices notices)
    : writer_(database, log, std::move(notices)) {
    std::vector<DatabaseEntry> save = database.Entries(kSaveStore);
    std::vector<DatabaseEntry> records = database.Entries(kRecordsStore);
    // Without a database nothing is moved (nor could be): the old life is played from memory.
    if (!database.Opened() || !Moved(database)) {
        save = LocalStorageLife::Read(oldStorage, kSavedGamePrefix, log);
        records = LocalStorageLife::Read(oldStorage, kServicesRecordsPrefix, log);
        if (database.Opened()) {
            // Whatever the database holds without the mark was never the game's: the moved life replaces it.
            std::vector<DatabaseChange> move = {{std::string(kSaveStore), {StorageChange::Kind::RemoveAll, {}, {}}},
                                                {std::string(kRecordsStore), {StorageChange::Kind::RemoveAll, {}, {}}}};
            AddSets(move, kSaveStore, save);
            AddSets(move, kRecordsStore, records);
            move.push_back({std::string(kMarksStore), {StorageChange::Kind::Set, std::string(kMovedMark), "i:1"}});
            if (!save.empty() || !records.empty()) {
                log.Info("moving the saved life (" + std::to_string(save.size()) + " keys, " +
                         std::to_string(records.size()) + " records) from localStorage into the database");
            }
            writer_.Queue(move);
        }
    }
    save_ = std::make_unique<IndexedDbStore>(writer_, std::string(kSaveStore), save);
    records_ = std::make_unique<IndexedDbStore>(writer_, std::string(kRecordsStore), records);
}

}  // namespace lifelong
