// The connection loop: epoll, level-triggered, one serial number per connection (never reused,
// so a late answer for a closed connection is simply dropped), deadlines checked ten times a
// second.
#include "server/ConnectionLoop.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "server/PeerAddress.h"
#include "server/RequestHead.h"

namespace lifelong {

namespace {

// Bounds what one event takes from a client while reading a head or lingering, so a fast sender
// cannot hold up the others. Level-triggered epoll reports the rest again.
constexpr std::size_t kReadChunk = 16 * 1024;
// After this many the loop turns to its other events; connections still queued make the listening
// socket ready again.
constexpr std::size_t kAcceptsPerTurn = 256;
constexpr int kTickMilliseconds = 100;
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// Files the process keeps for itself besides connections: the folder's files being read,
// epoll, the eventfds, the listening socket, standard streams.
constexpr std::size_t kFilesKeptBack = 64;

// Fits the wanted number to the soft limit on open files. A limit of 1024 leaves 960 connections;
// one of 100 is too small to keep 64 back, so half of it, 50, is used. The result is at least 1
// when a limit applies.
std::size_t ConnectionsTheProcessMayOpen(std::size_t wanted) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return wanted;
    const auto soft = static_cast<std::size_t>(files.rlim_cur);
    return std::max<std::size_t>(1, std::min(wanted, soft > kFilesKeptBack * 2 ? soft - kFilesKeptBack : soft / 2));
}

// The Content-Length of a request: 0 without one, nothing when it is not one plain number.
std::optional<std::uint64_t> ContentLengthOf(const HttpRequest& request) {
    std::optional<std::uint64_t> length;
    for (const auto& [name, value] : request.headers) {
        if (!HttpRequest::SameName(name, "Content-Length")) continue;
        // Eighteen digits fit in 64 bits, so stoull below cannot throw.
        if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const std::uint64_t parsed = std::stoull(value);
        // A repeated header is accepted when the values agree. Two different lengths would leave
        // it unclear where the next request begins.
        if (length && *length != parsed) return std::nullopt;
        length = parsed;
    }
    return length.value_or(0);
}

}  // namespace

// Failures to create the descriptors are not reported here; Listen checks for them. The number
// stored with each event is what Run later uses to tell the stop signal, finished answers, the
// listening socket and the connections apart.
ConnectionLoop::ConnectionLoop(const ServerLimits& limits, Answer answer, Refusal refusal)
    : limits_(limits),
      mostConnections_(ConnectionsTheProcessMayOpen(limits.mostConnections)),
      refusal_(std::move(refusal)),
      workers_(limits.workers, std::move(answer)),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      stop_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    epoll_event stopEvent{EPOLLIN, {.u64 = kStopping}};
    epoll_event answersEvent{EPOLLIN, {.u64 = kAnswers}};
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, stop_, &stopEvent);
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, workers_.ReadyFd(), &answersEvent);
}

// Connections go first, because CloseAll still needs epoll_.
ConnectionLoop::~ConnectionLoop() {
    CloseAll();
    if (listening_ >= 0) ::close(listening_);
    if (stop_ >= 0) ::close(stop_);
    if (epoll_ >= 0) ::close(epoll_);
}

// Takes over the descriptor even when it returns false: the destructor closes it. It must be
// non-blocking, since AcceptSome accepts until the queue is empty and would otherwise hang the
// whole loop there.
bool ConnectionLoop::Listen(int listeningFd) {
    listening_ = listeningFd;
    const int flags = ::fcntl(listening_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(listening_, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    epoll_event event{EPOLLIN, {.u64 = kListening}};
    return epoll_ >= 0 && stop_ >= 0 && workers_.ReadyFd() >= 0 &&
           ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listening_, &event) == 0;
}

// Everything that touches a connection's state happens in this loop; workers only get a request
// and give back a response. Returns false when waiting itself fails, true after Stop, with the
// connections closed in both cases.
bool ConnectionLoop::Run() {
    std::array<epoll_event, 256> events{};
    Clock::time_point lastCheck = Clock::now();
    while (!stopRequested_) {
        const int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kTickMilliseconds);
        // An interrupted wait passes through with a negative count: no event is handled, but the
        // deadlines are still checked.
        if (count < 0 && errno != EINTR) {
            CloseAll();
            return false;
        }
        const Clock::time_point now = Clock::now();
        for (int i = 0; i < count; ++i) {
            // An event carries a serial, not a pointer, because an earlier event of the same batch
            // may have closed this connection to make room. OnEvent then finds nothing and
            // returns.
            const Serial serial = events[static_cast<std::size_t>(i)].data.u64;
            if (serial == kListening) {
                AcceptSome(now);
            } else if (serial == kAnswers) {
                TakeAnswers(now);
            } else if (serial != kStopping) {
                OnEvent(serial, events[static_cast<std::size_t>(i)].events, now);
            }
        }
        // A busy loop turns far more often than the tick, and CloseOverdue walks over all
        // connections, so the time is checked here as well.
        if (now - lastCheck >= std::chrono::milliseconds(kTickMilliseconds)) {
            CloseOverdue(now);
            lastCheck = now;
        }
    }
    CloseAll();
    return true;
}

// The flag is set before the write, so the loop finds it when it wakes. The eventfd stays readable
// until it is read, so a Stop that comes just before the wait is not lost.
void ConnectionLoop::Stop() {
    stopRequested_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof(one));
}

void ConnectionLoop::AcceptSome(Clock::time_point now) {
    for (std::size_t accepted = 0; accepted < kAcceptsPerTurn; ++accepted) {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        const int fd = ::accept4(listening_, reinterpret_cast<sockaddr*>(&address), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            Admit(fd, PeerAddress::KeyOf(address), now);
            continue;
        }
        // These errors concern one call or one connection that went away; others may still be
        // queued behind it.
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
        // Out of files despite the cap (another part of the process holds them): give up the
        // least useful connection, or stop accepting for a moment rather than spin.
        if ((errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) && !MakeRoom()) {
            PauseAccepting(now);
        }
        // An empty queue ends here too. After room was made, the listening socket is still ready,
        // so accepting goes on in the next turn.
        return;
    }
}

// Owns `fd` from here on, so each early return has to close it. The limit per address is checked
// before room is made: otherwise an address already at its limit could push out other clients'
// connections and then be turned away itself.
void ConnectionLoop::Admit(int fd, const std::string& peer, Clock::time_point now) {
    if (const auto found = perPeer_.find(peer); found != perPeer_.end() && found->second >= limits_.mostPerAddress) {
        ::close(fd);
        return;
    }
    if (connections_.size() >= mostConnections_ && !MakeRoom()) {
        ::close(fd);
        return;
    }
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    const Serial serial = nextSerial_++;
    epoll_event event{EPOLLIN, {.u64 = serial}};
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
        ::close(fd);
        return;
    }
    // The temporary gives its descriptor to the one in the map, so its end does not close the
    // socket. The peer is counted last, after the returns above, so that Close takes off just what
    // was added here.
    Connection& connection = connections_.emplace(serial, Connection(fd, peer)).first->second;
    connection.watched = EPOLLIN;
    connection.since = now;
    connection.deadline = now + limits_.firstRequest;
    ++perPeer_[peer];
}

// The lowest rank is closed first; the largest int means the connection is not to be chosen.
int ConnectionLoop::RankForClosing(Connection::State state) {
    switch (state) {
    case Connection::State::Lingering: return 0;
    case Connection::State::Idle: return 1;
    case Connection::State::ReadingHead:
    case Connection::State::ReadingBody: return 2;
    case Connection::State::Writing: return 3;
    case Connection::State::Answering: break;  // its answer is on its way: let it go out
    }
    return std::numeric_limits<int>::max();
}

// Picks the lowest rank, and among equals the one whose `since` is oldest. A connection lingering
// for one second goes before one idle for a minute. Returns false when there are no connections or
// all are waiting for a worker.
bool ConnectionLoop::MakeRoom() {
    auto chosen = connections_.end();
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        const int rank = RankForClosing(it->second.state);
        if (rank == std::numeric_limits<int>::max()) continue;
        if (chosen == connections_.end() || rank < RankForClosing(chosen->second.state) ||
            (rank == RankForClosing(chosen->second.state) && it->second.since < chosen->second.since)) {
            chosen = it;
        }
    }
    if (chosen == connections_.end()) return false;
    Close(chosen->first);
    return true;
}

void ConnectionLoop::OnEvent(Serial serial, std::uint32_t events, Clock::time_point now) {
    auto found = connections_.find(serial);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    // A hang-up that comes together with EPOLLIN still has bytes to read, so it is left to the
    // read below. Epoll reports errors and hang-ups even when no events are asked for, so a
    // connection can also be closed here while a worker makes its answer.
    if ((events & EPOLLERR) != 0 || ((events & EPOLLHUP) != 0 && (events & EPOLLIN) == 0)) {
        Close(serial);
        return;
    }
    if ((events & EPOLLOUT) != 0 && connection.state == Connection::State::Writing) {
        Flush(serial, connection, now);
        return;
    }
    if ((events & (EPOLLIN | EPOLLHUP)) == 0) return;
    switch (connection.state) {
    case Connection::State::Idle:
    case Connection::State::ReadingHead: ReadRequest(serial, connection, now); break;
    case Connection::State::ReadingBody: ReadBody(serial, connection, now); break;
    case Connection::State::Lingering: DropLingering(serial, connection); break;
    // Nothing is read in these states. What the client sends meanwhile waits in the socket until
    // the answer is out.
    case Connection::State::Answering:
    case Connection::State::Writing: break;
    }
}

void ConnectionLoop::ReadRequest(Serial serial, Connection& connection, Clock::time_point now) {
    // One byte past the bound is enough to know the head is too large.
    const std::size_t bound = limits_.head.mostHeadBytes + 1;
    // The inner min keeps the subtraction from wrapping. With mostHeadBytes at 8192 and 8000 bytes
    // held, at most 193 more are read.
    const std::size_t room = bound - std::min(bound, connection.received.size());
    const Connection::Io io = connection.Receive(std::min(room, kReadChunk));
    if (io == Connection::Io::Closed || io == Connection::Io::Failed) {
        Close(serial);
        return;
    }
    if (io == Connection::Io::Blocked) return;
    // The first bytes start the clock for the whole head. Later ones do not move the deadline, so
    // a slow drip cannot keep the connection open.
    if (connection.state == Connection::State::Idle) {
        connection.state = Connection::State::ReadingHead;
        connection.since = now;
        connection.deadline = now + limits_.wholeHead;
    }
    ParseHead(serial, connection, now);
}

void ConnectionLoop::ParseHead(Serial serial, Connection& connection, Clock::time_point now) {
    // Only a new line end can complete a head, and only length can break its bounds otherwise;
    // a head dripped a byte at a time is not read again for every byte.
    const bool newLine = connection.received.find('\n', connection.scanned) != std::string::npos;
    connection.scanned = connection.received.size();
    if (!newLine && connection.received.size() <= limits_.head.mostLineBytes) return;
    RequestHead::Parsed parsed = RequestHead::Parse(connection.received, limits_.head);
    // An outcome that is neither of these two leaves the bytes where they are, and the next read
    // adds to them.
    if (parsed.outcome == RequestHead::Outcome::Refused) {
        Refuse(serial, connection, parsed.status, now);
    } else if (parsed.outcome == RequestHead::Outcome::Complete) {
        // What follows the head stays in `received`: it is the body, or the next request already.
        // The search for line ends has to start over with it.
        connection.received.erase(0, parsed.length);
        connection.scanned = 0;
        TakeBody(serial, connection, std::move(parsed.request), now);
    }
}

void ConnectionLoop::TakeBody(Serial serial, Connection& connection, HttpRequest request, Clock::time_point now) {
    // A chunked body, or one the client waits to be asked for, is never read: the answer
    // ends the connection instead.
    if (request.HasHeader("Transfer-Encoding") || request.HasHeader("Expect")) {
        // The unread body would otherwise be parsed as the next request. Dispatch keeps the flag
        // once it is set.
        connection.closeAfter = true;
        Dispatch(serial, connection, std::move(request), now);
        return;
    }
    const std::optional<std::uint64_t> length = ContentLengthOf(request);
    if (!length) {
        Refuse(serial, connection, 400, now);
        return;
    }
    if (*length > limits_.mostBodyBytes) {
        Refuse(serial, connection, 413, now);
        return;
    }
    // Part of the body may have come with the head. Of a length of 100 with 130 bytes buffered,
    // 100 are taken and 30 stay for the next request; with 40 buffered, bodyLeft becomes 60 and
    // ReadBody fetches the rest.
    const std::size_t buffered = std::min<std::size_t>(*length, connection.received.size());
    connection.keepBody = *length <= limits_.mostKeptBodyBytes;
    if (connection.keepBody) {
        request.body.assign(connection.received, 0, buffered);
    } else {
        request.bodyDropped = true;
    }
    connection.received.erase(0, buffered);
    connection.bodyLeft = *length - buffered;
    if (connection.bodyLeft == 0) {
        Dispatch(serial, connection, std::move(request), now);
        return;
    }
    connection.pending = std::move(request);
    connection.state = Connection::State::ReadingBody;
    // One deadline for the whole body; ReadBody does not extend it.
    connection.deadline = now + limits_.wholeBody;
}

// Asks for no more than bodyLeft, so it cannot swallow the start of the next request and the
// subtraction cannot wrap. A blocked read counts as zero bytes and leaves bodyLeft above zero, so
// nothing is dispatched.
void ConnectionLoop::ReadBody(Serial serial, Connection& connection, Clock::time_point now) {
    std::size_t dropped = 0;
    Connection::Io io;
    if (connection.keepBody) {
        std::string& body = connection.pending.body;
        const std::size_t before = body.size();
        io = connection.ReceiveInto(body, static_cast<std::size_t>(connection.bodyLeft));
        dropped = body.size() - before;
    } else {
        io = connection.Drop(static_cast<std::size_t>(connection.bodyLeft), dropped);
    }
    if (io == Connection::Io::Closed || io == Connection::Io::Failed) {
        Close(serial);
        return;
    }
    connection.bodyLeft -= dropped;
    if (connection.bodyLeft == 0) Dispatch(serial, connection, std::move(connection.pending), now);
}

// Closing a socket with unread bytes can make TCP send a reset, which may destroy the answer
// before the client has read it. So what still comes is read away, up to a number of bytes here
// and up to the linger deadline in CloseOverdue.
void ConnectionLoop::DropLingering(Serial serial, Connection& connection) {
    std::size_t dropped = 0;
    const Connection::Io io = connection.Drop(kReadChunk, dropped);
    connection.lingered += dropped;
    if (io == Connection::Io::Closed || io == Connection::Io::Failed || connection.lingered > limits_.mostLingerBytes) {
        Close(serial);
    }
}

void ConnectionLoop::Dispatch(Serial serial, Connection& connection, HttpRequest request, Clock::time_point now) {
    // The last request allowed must already announce the close in its answer: with a limit of 100,
    // the request that finds `answered` at 99 sets the flag.
    connection.closeAfter = connection.closeAfter || request.WantsClose() ||
                            connection.answered + 1 >= limits_.mostRequestsPerConnection;
    connection.headOnly = request.method == "HEAD";
    connection.state = Connection::State::Answering;
    connection.since = now;
    // With level-triggered epoll, bytes of a next request would wake the loop again and again
    // while the worker is busy.
    Watch(serial, connection, 0);
    request.peer = connection.Peer();
    workers_.Submit(serial, std::move(request));
}

void ConnectionLoop::TakeAnswers(Clock::time_point now) {
    for (auto& [serial, response] : workers_.TakeReady()) {
        const auto found = connections_.find(serial);
        // The state is checked as well as the serial: only a connection that is waiting for an
        // answer may be given one.
        if (found == connections_.end() || found->second.state != Connection::State::Answering) continue;
        StartAnswer(serial, found->second, response, now);
    }
}

void ConnectionLoop::StartAnswer(Serial serial, Connection& connection, const HttpResponse& response,
                                 Clock::time_point now) {
    // Only the view of the body is emptied; the head is still made from the full response.
    const bool bodiless = connection.headOnly || HttpResponse::HasNoBody(response.status);
    connection.StartSending(response.Head(connection.closeAfter), response.BodyOwner(),
                            bodiless ? std::string_view{} : response.Body());
    connection.state = Connection::State::Writing;
    connection.since = now;
    connection.deadline = now + limits_.writeStall;
    // Tries to send at once, since the socket usually has room. EPOLLOUT is asked for only when a
    // send blocks.
    Flush(serial, connection, now);
}

// Answers from the loop itself, without a worker. closeAfter has to be set before the head is made
// from it, and headOnly may still be true from an earlier request on this connection.
void ConnectionLoop::Refuse(Serial serial, Connection& connection, int status, Clock::time_point now) {
    connection.closeAfter = true;
    connection.headOnly = false;
    StartAnswer(serial, connection, refusal_(status), now);
}

// May close the connection, directly or through what follows in FinishAnswer, after which the
// reference is dead. Callers therefore do nothing with it afterwards.
void ConnectionLoop::Flush(Serial serial, Connection& connection, Clock::time_point now) {
    while (!connection.AllSent()) {
        const Connection::Io io = connection.Send();
        if (io == Connection::Io::Closed || io == Connection::Io::Failed) {
            Close(serial);
            return;
        }
        if (io == Connection::Io::Blocked) {
            Watch(serial, connection, EPOLLOUT);
            return;
        }
        // Progress renews the deadline, so a slow client may take long over a large body as long
        // as it keeps taking something.
        connection.deadline = now + limits_.writeStall;
    }
    FinishAnswer(serial, connection, now);
}

void ConnectionLoop::FinishAnswer(Serial serial, Connection& connection, Clock::time_point now) {
    ++connection.answered;
    connection.since = now;
    if (connection.closeAfter) {
        // Tells the client that the answer is complete while this side can still read.
        connection.ShutdownWrite();
        connection.state = Connection::State::Lingering;
        connection.deadline = now + limits_.linger;
        // Requests already received behind the last one are dropped unanswered.
        connection.received.clear();
        Watch(serial, connection, EPOLLIN);
        return;
    }
    connection.state = Connection::State::Idle;
    connection.deadline = now + limits_.keepAlive;
    Watch(serial, connection, EPOLLIN);
    if (connection.received.empty()) {
        connection.received.shrink_to_fit();  // an idle connection holds no buffer
        return;
    }
    // The client sent its next request before this answer went out.
    connection.state = Connection::State::ReadingHead;
    // These bytes have left the socket, so epoll will not report them; without parsing them here
    // the request could wait until its deadline. The calls do not nest endlessly: a complete
    // request goes to a worker, and a refusal sets closeAfter, which returns above.
    connection.deadline = now + limits_.wholeHead;
    connection.scanned = 0;
    ParseHead(serial, connection, now);
}

void ConnectionLoop::Watch(Serial serial, Connection& connection, std::uint32_t events) {
    // Saves a system call when nothing changes, as between requests that are answered without
    // blocking.
    if (connection.watched == events) return;
    epoll_event event{events, {.u64 = serial}};
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.Fd(), &event);
    connection.watched = events;
}

// An unknown serial is ignored. The peer's count is taken off before the erase, which destroys the
// connection and with it the address looked up here. Counts that reach zero are removed, so the
// map holds only addresses with open connections.
void ConnectionLoop::Close(Serial serial) {
    const auto found = connections_.find(serial);
    if (found == connections_.end()) return;
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, found->second.Fd(), nullptr);
    if (const auto peer = perPeer_.find(found->second.Peer()); peer != perPeer_.end() && --peer->second == 0) {
        perPeer_.erase(peer);
    }
    connections_.erase(found);
}

void ConnectionLoop::CloseOverdue(Clock::time_point now) {
    // Collected first, because Close erases from the map being walked.
    std::vector<Serial> overdue;
    for (const auto& [serial, connection] : connections_) {
        // A connection waiting for its worker has no deadline of its own; the value it holds is
        // left from an earlier state.
        if (connection.state != Connection::State::Answering && connection.deadline <= now) overdue.push_back(serial);
    }
    for (const Serial serial : overdue) Close(serial);
    if (acceptPaused_ && now >= acceptPausedUntil_) {
        epoll_event event{EPOLLIN, {.u64 = kListening}};
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, listening_, &event);
        acceptPaused_ = false;
    }
}

void ConnectionLoop::PauseAccepting(Clock::time_point now) {
    // With no events the listening socket stays registered but silent. Left on, it would wake the
    // loop at once for the same connection that could not be accepted. CloseOverdue turns it on
    // again at its first check after the pause.
    epoll_event event{0, {.u64 = kListening}};
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, listening_, &event);
    acceptPaused_ = true;
    acceptPausedUntil_ = now + kAcceptPause;
}

// Does not go through Close, which would erase during the walk. Clearing the map closes the
// sockets, and the counts per peer go with them. A second call, as from the destructor after Run,
// finds nothing to do.
void ConnectionLoop::CloseAll() {
    for (auto& [serial, connection] : connections_) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.Fd(), nullptr);
    connections_.clear();
    perPeer_.clear();
}

}  // namespace lifelong
