// A few sessions shared by the answer workers: a worker leases one for a request and gives it
// back, so no two threads ever use one connection at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/SqlSession.h"

namespace lifelong {

class SqlSessions {
public:
    using Open = std::function<std::unique_ptr<SqlSession>(std::string& error)>;

    // Opens `count` sessions now; false (with `error`) when the first cannot be opened.
    bool Start(std::size_t count, const Open& open, std::string& error);

    class Lease {
    public:
        Lease(SqlSessions& owner, std::unique_ptr<SqlSession> session) : owner_(owner), session_(std::move(session)) {}
        ~Lease() { owner_.GiveBack(std::move(session_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlSession& operator*() const { return *session_; }
        SqlSession* operator->() const { return session_.get(); }

    private:
        SqlSessions& owner_;
        std::unique_ptr<SqlSession> session_;
    };

    // Waits for a free session.
    Lease Take();

private:
    void GiveBack(std::unique_ptr<SqlSession> session);

    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<SqlSession>> free_;
};

}  // namespace lifelong
