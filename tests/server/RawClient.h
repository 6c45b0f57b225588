// A client on a bare socket for the server tests: it connects from any loopback address (so a
// test can be many clients, or one), sends exactly the bytes it is given, as slowly as it
// likes, and reads answers byte for byte as the server sent them.
#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace lifelong {

struct RawAnswer {
    int status = 0;
    std::string head;
    std::string body;

    // A field's value, or "" (names as the server writes them).
    std::string Field(const std::string& name) const {
        const std::size_t at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return "";
        const std::size_t start = at + name.size() + 4;
        return head.substr(start, head.find("\r\n", start) - start);
    }
};

class RawClient {
public:
    using Clock = std::chrono::steady_clock;

    explicit RawClient(int port, const std::string& from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        const timeval wait{2, 0};  // a connect waits at most this long
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // Bytes ClosedWithin read and dropped.
    std::size_t Dropped() const { return dropped_; }

    // Every byte, or false.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // What fits in the socket now, without waiting; false once the connection is gone.
    bool SendSome(std::string_view bytes) {
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }

    // One answer (with a body of its Content-Length, none for a HEAD), or nothing if it has not
    // come whole within `within`.
    std::optional<RawAnswer> Read(std::chrono::milliseconds within, bool headOnly = false) {
        const Clock::time_point until = Clock::now() + within;
        std::size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!Receive(until)) return std::nullopt;
        }
        RawAnswer answer;
        answer.head = buffer_.substr(0, headEnd + 2);
        answer.status = std::atoi(answer.head.substr(9, 3).c_str());
        const std::string length = answer.Field("Content-Length");
        const std::size_t bodyLength = headOnly || length.empty() ? 0 : std::stoul(length);
        while (buffer_.size() < headEnd + 4 + bodyLength) {
            if (!Receive(until)) return std::nullopt;
        }
        answer.body = buffer_.substr(headEnd + 4, bodyLength);
        buffer_.erase(0, headEnd + 4 + bodyLength);
        return answer;
    }

    // Whether the server ends the connection within `within`, dropping whatever it sends first.
    bool ClosedWithin(std::chrono::milliseconds within) {
        const Clock::time_point until = Clock::now() + within;
        while (true) {
            const int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            pollfd wait{fd_, POLLIN, 0};
            if (left <= 0 || ::poll(&wait, 1, left) <= 0) return false;
            char scratch[65536];
            const ssize_t got = ::recv(fd_, scratch, sizeof(scratch), 0);
            if (got <= 0) return true;
            dropped_ += static_cast<std::size_t>(got);
        }
    }
    // Whether some bytes came within `within` (dropped, and counted in Dropped).
    bool SomethingCame(std::chrono::milliseconds within) {
        pollfd wait{fd_, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(within.count())) <= 0) return false;
        char scratch[4096];
        const ssize_t got = ::recv(fd_, scratch, sizeof(scratch), 0);
        if (got <= 0) return false;
        dropped_ += static_cast<std::size_t>(got);
        return true;
    }
    // Whether the server has ended the connection already (without waiting).
    bool IsClosed() {
        pollfd wait{fd_, POLLIN, 0};
        if (::poll(&wait, 1, 0) <= 0) return false;
        char scratch[4096];
        return ::recv(fd_, scratch, sizeof(scratch), MSG_DONTWAIT | MSG_PEEK) <= 0;
    }

    // Lets this process hold as many sockets as a test opens (its soft limit up to the hard one).
    static std::size_t RaiseOpenFileLimit() {
        rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
        return static_cast<std::size_t>(files.rlim_cur);
    }

private:
    bool Receive(Clock::time_point until) {
        const int left =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
        pollfd wait{fd_, POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, left) <= 0) return false;
        char chunk[65536];
        const ssize_t got = ::recv(fd_, chunk, sizeof(chunk), 0);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    std::string buffer_;
    std::size_t dropped_ = 0;
};

}  // namespace lifelong
