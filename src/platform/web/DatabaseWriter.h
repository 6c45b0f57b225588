// Writes the page's stores to the browser's database one transaction at a time: what the game
// changes while one is in flight waits and goes whole in the next, so an action is never split
// and never overtaken. What a refused transaction held stays waiting and goes with the next one,
// so the disk keeps a life as it was after some action or none of a later one: never a price
// paid without the house.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/web/BrowserDatabase.h"

namespace lifelong {

// What the player is told: `refused` when saving stops working, `savedAgain` when a write
// goes through after that (everything that waited is on disk then).
struct SaveNotices {
    std::function<void()> refused;
    std::function<void()> savedAgain;
};

class DatabaseWriter {
public:
    DatabaseWriter(BrowserDatabase& database, Log& log, SaveNotices notices);

    // The changes of one action, of one store or several, written together with whatever waits.
    void Queue(const std::vector<DatabaseChange>& changes);

    // Nothing waits to be written and no transaction is in flight.
    bool Settled() const;
    // Another tab took the life: nothing is written from here on.
    bool Taken() const { return taken_; }

private:
    // A key's latest change not yet on disk: its text, or nothing for a removal.
    struct Waiting {
        std::optional<std::string> text;
        std::uint64_t order;
    };
    struct StoreChanges {
        std::uint64_t clearedAt = 0;  // the order of an erase of the whole store, 0 for none
        std::map<std::string, Waiting, std::less<>> keys;
    };

    void Note(const DatabaseChange& change);
    void Send();
    void Finished(std::uint64_t sentUpTo, WriteOutcome outcome);
    void Forget(std::uint64_t upTo);
    void NoteRefused();
    std::vector<DatabaseChange> WaitingChanges() const;

    BrowserDatabase& database_;
    Log& log_;
    SaveNotices notices_;
    std::map<std::string, StoreChanges, std::less<>> waiting_;
    std::uint64_t order_ = 0;
    bool inFlight_ = false;
    bool refused_ = false;
    bool taken_ = false;
    // A transaction that ends after this writer is gone is no longer heard.
    std::shared_ptr<DatabaseWriter*> self_ = std::make_shared<DatabaseWriter*>(this);
};

}  // namespace lifelong
