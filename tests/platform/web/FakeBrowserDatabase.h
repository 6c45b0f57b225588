// The browser's database in memory, for the page stores' tests: byte-exact keys and values,
// transactions that end only when the test lets them (in the order begun), a quota that refuses a
// transaction whole, a browser killed after a number of transactions, and another tab taking the
// life.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/web/BrowserDatabase.h"

namespace lifelong {

class FakeBrowserDatabase : public BrowserDatabase {
public:
    using Items = std::map<std::string, std::string, std::less<>>;

    bool Opened() const override { return opened_; }
    std::vector<DatabaseEntry> Entries(std::string_view store) const override;
    void Write(const std::vector<DatabaseChange>& changes, std::function<void(WriteOutcome)> done) override;

    // Ends the oldest transaction in flight; false when there was none.
    bool FinishOne();
    // Ends every transaction in flight, and those begun as they end.
    void FinishAll();
    std::size_t InFlight() const { return inFlight_.size(); }

    // A transaction that would take the keys and values of every store past `bytes` is refused.
    void SetQuota(std::size_t bytes) { quota_ = bytes; }
    // The browser is killed once `transactions` more have reached the disk: no later one does,
    // and none of them is ever heard of.
    void DieAfter(int transactions) { transactionsLeft_ = transactions; }
    // The next visit: what reached the disk, and a browser alive again.
    void Restart();
    // Another tab claims the life: every transaction that ends from now on is taken.
    void TakeOver() { taken_ = true; }
    // A page without a database.
    void Close() { opened_ = false; }

    void Put(std::string_view store, std::string_view key, std::string_view text);
    const Items& Store(std::string_view store) const;
    // The transactions that reached the disk, oldest first.
    const std::vector<std::vector<DatabaseChange>>& Written() const { return written_; }

private:
    struct Transaction {
        std::vector<DatabaseChange> changes;
        std::function<void(WriteOutcome)> done;
    };

    std::size_t SizeAfter(const std::vector<DatabaseChange>& changes) const;
    static void Apply(const DatabaseChange& change, std::map<std::string, Items, std::less<>>& stores);

    std::map<std::string, Items, std::less<>> stores_;
    std::deque<Transaction> inFlight_;
    std::vector<std::vector<DatabaseChange>> written_;
    std::size_t quota_ = std::numeric_limits<std::size_t>::max();
    int transactionsLeft_ = -1;  // none counted
    bool dead_ = false;
    bool taken_ = false;
    bool opened_ = true;
};

}  // namespace lifelong
