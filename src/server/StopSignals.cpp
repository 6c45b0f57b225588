// Waits for a stop signal with sigwait. The destructor wakes the waiter with a signal of its
// own when the server ended for another reason.
#include "server/StopSignals.h"

#include <utility>

namespace lifelong {

StopSignals::StopSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

StopSignals::~StopSignals() {
    if (waiter_.joinable()) {
        pthread_kill(waiter_.native_handle(), SIGTERM);
        waiter_.join();
    }
}

void StopSignals::Start(std::function<void()> onStop) {
    waiter_ = std::thread([this, onStop = std::move(onStop)] {
        int signal = 0;
        sigwait(&signals_, &signal);
        onStop();
    });
}

}  // namespace lifelong
