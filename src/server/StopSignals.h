// Turns SIGINT and SIGTERM into one call on a thread of its own, so stopping the server never
// runs inside a signal handler.
#pragma once

#include <functional>
#include <pthread.h>
#include <signal.h>
#include <thread>

namespace lifelong {

class StopSignals {
public:
    // Blocks the signals for this thread and every thread started after it; make this before
    // any other thread.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // `onStop` runs once, on the waiting thread, at the first signal.
    void Start(std::function<void()> onStop);

private:
    sigset_t signals_{};
    std::thread waiter_;
};

}  // namespace lifelong
