// The page's IndexedDB behind BrowserDatabase, through `globalThis.lifelongStorage`
// (web/storage.js): it has loaded the stores before the game starts, and it runs each
// transaction, answering through lifelong_storage_written. Keys and values cross as bytes.
// Natively there is no page: it has no database.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/web/BrowserDatabase.h"

namespace lifelong {

class PageDatabase : public BrowserDatabase {
public:
    bool Opened() const override;
    std::vector<DatabaseEntry> Entries(std::string_view store) const override;
    void Write(const std::vector<DatabaseChange>& changes, std::function<void(WriteOutcome)> done) override;

    // How transaction `id` ended (a WriteOutcome's number; any other is a refusal); an id not
    // waited for here (one of an earlier game of this page) is ignored.
    void Finished(double id, int outcome);

private:
    std::map<std::uint64_t, std::function<void(WriteOutcome)>> waiting_;
};

}  // namespace lifelong
