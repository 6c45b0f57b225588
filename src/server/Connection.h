// One client connection of lifelong-serve: its socket, the bytes received and not yet read as
// a request, the answer being sent (a head, and a body shared with the file cache), where it
// stands and until when it may stay there. The connection loop moves it from state to state.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "server/HttpRequest.h"

namespace lifelong {

class Connection {
public:
    using Clock = std::chrono::steady_clock;

    enum class State {
        Idle,         // no byte of a request yet: new, or kept alive after an answer
        ReadingHead,  // part of a request's head has come
        ReadingBody,  // reading a request's body (kept when small, else dropped)
        Answering,    // a worker is making the answer
        Writing,      // sending the answer
        Lingering,    // answered and closing: dropping what still comes, until the client stops
    };
    enum class Io { Progress, Blocked, Closed, Failed };

    Connection(int fd, std::string peer);
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&&) = delete;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Fd() const { return fd_; }
    const std::string& Peer() const { return peer_; }

    // Appends at most `most` bytes to `received`.
    Io Receive(std::size_t most);
    // Appends at most `most` bytes to `into`.
    Io ReceiveInto(std::string& into, std::size_t most);
    // Reads and forgets at most `most` bytes; `dropped` counts them.
    Io Drop(std::size_t most, std::size_t& dropped);
    void StartSending(std::string head, std::shared_ptr<const std::string> owner, std::string_view body);
    Io Send();
    bool AllSent() const { return headSent_ == head_.size() && bodySent_ == body_.size(); }
    void ShutdownWrite();

    State state = State::Idle;
    Clock::time_point since{};     // when the state began (for a request: its first byte)
    Clock::time_point deadline{};  // when it is closed unless it moves on
    std::string received;
    std::size_t scanned = 0;  // of `received`, the bytes already searched for a line end
    std::uint64_t bodyLeft = 0;
    std::size_t answered = 0;
    std::size_t lingered = 0;
    std::uint32_t watched = 0;  // the epoll events asked for
    HttpRequest pending;        // whose body is being read
    bool keepBody = false;      // the body goes into `pending`, not away
    bool closeAfter = false;
    bool headOnly = false;

private:
    int fd_;
    std::string peer_;
    std::string head_;
    std::size_t headSent_ = 0;
    std::shared_ptr<const std::string> bodyOwner_;
    std::string_view body_;
    std::size_t bodySent_ = 0;
};

}  // namespace lifelong
