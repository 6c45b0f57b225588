// The threads that make answers. The connection loop hands them whole requests only, so a
// worker never waits on a client: however slow the clients, the workers stay free for the
// requests that have arrived. A finished answer waits in a queue, and an eventfd the loop
// watches says there is one.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

namespace lifelong {

class AnswerWorkers {
public:
    using Answer = std::function<HttpResponse(const HttpRequest&)>;
    using Ticket = std::uint64_t;

    // `answer` runs on the workers, several at once; what it throws is answered 500.
    AnswerWorkers(std::size_t threads, Answer answer);
    ~AnswerWorkers();
    AnswerWorkers(const AnswerWorkers&) = delete;
    AnswerWorkers& operator=(const AnswerWorkers&) = delete;

    void Submit(Ticket ticket, HttpRequest request);
    // Readable while answers are waiting; -1 when it could not be made.
    int ReadyFd() const { return ready_; }
    std::vector<std::pair<Ticket, HttpResponse>> TakeReady();

private:
    void Work();
    HttpResponse AnswerSafely(const HttpRequest& request) const;

    Answer answer_;
    int ready_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Ticket, HttpRequest>> waiting_;
    std::vector<std::pair<Ticket, HttpResponse>> done_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace lifelong
