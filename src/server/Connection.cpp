// Non-blocking reads and writes of one connection; a send never raises SIGPIPE.
#include "server/Connection.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace lifelong {

namespace {

// The most one call reads, whatever the caller asks for; the rest waits in the socket for a later
// call.
constexpr std::size_t kReadChunk = 16 * 1024;

// Must follow the system call directly, since a negative result is explained by errno. An
// interrupted call counts as Blocked, to be tried again at the next event.
Connection::Io Outcome(ssize_t result) {
    if (result > 0) return Connection::Io::Progress;
    if (result == 0) return Connection::Io::Closed;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Connection::Io::Blocked : Connection::Io::Failed;
}

}  // namespace

// Takes over the descriptor, which the destructor closes.
Connection::Connection(int fd, std::string peer) : fd_(fd), peer_(std::move(peer)) {}

Connection::~Connection() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the socket that moved here. What
// was sent is kept as offsets, which stay right when the head's text moves.
Connection::Connection(Connection&& other) noexcept
    : state(other.state), since(other.since), deadline(other.deadline), received(std::move(other.received)),
      scanned(other.scanned), bodyLeft(other.bodyLeft), answered(other.answered), lingered(other.lingered),
      watched(other.watched), pending(std::move(other.pending)), keepBody(other.keepBody),
      closeAfter(other.closeAfter), headOnly(other.headOnly), fd_(std::exchange(other.fd_, -1)),
      peer_(std::move(other.peer_)), head_(std::move(other.head_)), headSent_(other.headSent_),
      bodyOwner_(std::move(other.bodyOwner_)), body_(other.body_), bodySent_(other.bodySent_) {}

Connection::Io Connection::Receive(std::size_t most) {
    return ReceiveInto(received, most);
}

// `most` must be above zero: a read of no bytes returns 0, which would be taken for the client
// closing.
Connection::Io Connection::ReceiveInto(std::string& into, std::size_t most) {
    // Through the stack, so a connection holds only what it was sent.
    std::array<char, kReadChunk> chunk{};
    const ssize_t got = ::recv(fd_, chunk.data(), std::min(most, chunk.size()), 0);
    if (got > 0) into.append(chunk.data(), static_cast<std::size_t>(got));
    return Outcome(got);
}

Connection::Io Connection::Drop(std::size_t most, std::size_t& dropped) {
    std::array<char, kReadChunk> scratch{};
    const ssize_t got = ::recv(fd_, scratch.data(), most < scratch.size() ? most : scratch.size(), 0);
    dropped = got > 0 ? static_cast<std::size_t>(got) : 0;
    return Outcome(got);
}

// The body is only a view, so `owner` has to keep its bytes alive until they are sent.
void Connection::StartSending(std::string head, std::shared_ptr<const std::string> owner, std::string_view body) {
    head_ = std::move(head);
    headSent_ = 0;
    bodyOwner_ = std::move(owner);
    body_ = body;
    bodySent_ = 0;
}

Connection::Io Connection::Send() {
    std::array<iovec, 2> parts{};
    std::size_t count = 0;
    if (headSent_ < head_.size()) {
        parts[count++] = {head_.data() + headSent_, head_.size() - headSent_};
    }
    if (bodySent_ < body_.size()) {
        parts[count++] = {const_cast<char*>(body_.data()) + bodySent_, body_.size() - bodySent_};
    }
    msghdr message{};
    message.msg_iov = parts.data();
    message.msg_iovlen = count;
    const ssize_t sent = ::sendmsg(fd_, &message, MSG_NOSIGNAL);
    // Unlike a read, a send that returns 0 does not mean the other side closed.
    if (sent <= 0) return sent == 0 ? Io::Blocked : Outcome(sent);
    auto left = static_cast<std::size_t>(sent);
    // With a head of 200 bytes and a body of 1000, a send of 700 finishes the head and puts
    // bodySent_ at 500, where the next call goes on.
    const std::size_t ofHead = std::min(left, head_.size() - headSent_);
    headSent_ += ofHead;
    bodySent_ += left - ofHead;
    // Lets go of the shared body at once, so a kept-alive connection does not hold it. Sizes and
    // offsets all go to zero, so AllSent stays true.
    if (AllSent()) {
        bodyOwner_.reset();
        body_ = {};
        bodySent_ = 0;
        head_.clear();
        headSent_ = 0;
    }
    return Io::Progress;
}

void Connection::ShutdownWrite() {
    ::shutdown(fd_, SHUT_WR);
}

}  // namespace lifelong
