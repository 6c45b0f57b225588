// The lease pool.
#include "server/SqlSessions.h"

namespace lifelong {

// Fills a pool with open sessions and lends them out one at a time; a failed open ends Start with
// false. Take hands over the last one returned, and the lease's destructor calls GiveBack, which
// wakes one waiter.
bool SqlSessions::Start(std::size_t count, const Open& open, std::string& error) {
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<SqlSession> session = open(error);
        if (!session) return false;
        const std::lock_guard lock(mutex_);
        free_.push_back(std::move(session));
    }
    return true;
}

SqlSessions::Lease SqlSessions::Take() {
    std::unique_lock lock(mutex_);
    // The condition is checked again after each wake, as another thread may have taken the session
    // first.
    freed_.wait(lock, [this] { return !free_.empty(); });
    std::unique_ptr<SqlSession> session = std::move(free_.back());
    free_.pop_back();
    return Lease(*this, std::move(session));
}

void SqlSessions::GiveBack(std::unique_ptr<SqlSession> session) {
    {
        const std::lock_guard lock(mutex_);
        free_.push_back(std::move(session));
    }
    freed_.notify_one();
}

}  // namespace lifelong
