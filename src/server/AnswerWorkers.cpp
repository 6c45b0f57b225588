// The worker threads and the queues between them and the connection loop.
#include "server/AnswerWorkers.h"

#include <cstdint>
#include <csignal>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "server/SiteResponder.h"

namespace lifelong {

AnswerWorkers::AnswerWorkers(std::size_t threads, Answer answer)
    : answer_(std::move(answer)), ready_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // Zero threads is raised to one, so a submitted request has a worker to take it. threads_ is
    // the last member declared, so the mutex, queues and flag that Work uses exist before the
    // first thread starts.
    for (std::size_t i = 0; i < (threads == 0 ? 1 : threads); ++i) threads_.emplace_back([this] { Work(); });
}

AnswerWorkers::~AnswerWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined before the eventfd is closed, since a worker may still be finishing an answer and
    // writing to it.
    for (std::thread& thread : threads_) thread.join();
    if (ready_ >= 0) ::close(ready_);
}

void AnswerWorkers::Submit(Ticket ticket, HttpRequest request) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace_back(ticket, std::move(request));
    }
    wake_.notify_one();
}

std::vector<std::pair<AnswerWorkers::Ticket, HttpResponse>> AnswerWorkers::TakeReady() {
    std::uint64_t count = 0;
    // Resets the eventfd's counter, and must come before done_ is taken. In the other order, an
    // answer added between the two steps would have its signal cleared and sit in done_
    // unannounced.
    [[maybe_unused]] const ssize_t read = ::read(ready_, &count, sizeof(count));
    const std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

void AnswerWorkers::Work() {
    // Signals are for the thread that waits for them (a stop), never a worker's.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    while (true) {
        std::pair<Ticket, HttpRequest> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // Tested before the queue, so requests still waiting at a stop are dropped unanswered.
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        // Runs with the mutex released, so workers can answer at the same time.
        HttpResponse response = AnswerSafely(job.second);
        {
            const std::lock_guard lock(mutex_);
            done_.emplace_back(job.first, std::move(response));
        }
        const std::uint64_t one = 1;
        // Signalled after the answer is in done_, so the loop finds it when woken.
        [[maybe_unused]] const ssize_t written = ::write(ready_, &one, sizeof(one));
    }
}

HttpResponse AnswerWorkers::AnswerSafely(const HttpRequest& request) const {
    try {
        return answer_(request);
    } catch (...) {
        return SiteResponder::Refusal(500);
    }
}

}  // namespace lifelong
