// One thread, epoll, one request in flight for each client; a client whose connection breaks
// connects again at its next turn.
#include "boards-load/LoadRun.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <random>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lifelong::load {

namespace {

using Clock = std::chrono::steady_clock;
// Run fails a busy client once its request is older than this, which also bounds the wait for last
// answers after the end time.
constexpr auto kAnswerWithin = std::chrono::seconds(10);
constexpr int kClientsPerAddress = 50;

}  // namespace

// One simulated player. `fd` is -1 while it has no connection, and `busy` holds from Send until
// Receive takes a whole answer or Fail gives up. `sent` below `out.size()` means part of the
// request is still to be written.
struct LoadRun::Client {
    int index = 0;
    int fd = -1;
    bool busy = false;
    bool posting = false;
    std::string board;
    std::int64_t score = 0;
    std::int64_t nextScore = 1;
    std::string out;
    std::size_t sent = 0;
    std::string in;
    Clock::time_point sentAt{};
    Clock::time_point nextAt{};
};

// Nearest rank, with `p` in percent: the 50th of five latencies is ceil(2.5) - 1 = index 2, the
// third smallest. It sorts the latencies in place, so their order of arrival is lost.
double LoadReport::Percentile(double p) {
    if (latenciesMs.empty()) return 0;
    std::sort(latenciesMs.begin(), latenciesMs.end());
    const auto at = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(latenciesMs.size()))) - 1;
    return latenciesMs[std::min(at, latenciesMs.size() - 1)];
}

// Sixteen hex digits of the run and sixteen of the client, plus the terminator, fill the 33 bytes.
// Run 1, client 10 ends in "000a". Send and Receive both use it, so acknowledged scores are filed
// under the install that was posted.
std::string LoadRun::InstallOf(std::uint64_t runId, int client) {
    char id[33];
    std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(runId),
                  static_cast<unsigned long long>(client));
    return id;
}

const std::vector<std::string>& LoadRun::Boards() {
    static const std::vector<std::string> boards = {"richest_players", "highest_level"};
    return boards;
}

// True may mean that the connection is still being made; the socket turning writable tells Run
// that it can send. On false, `fd` is -1.
bool LoadRun::Connect(Client& client) {
    client.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (client.fd < 0) return false;
    // Sends small requests at once, so that waiting to fill a packet doesn't add to the measured
    // latency.
    const int yes = 1;
    ::setsockopt(client.fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    // Fifty clients to a loopback address, as fifty phones behind one: the server caps the
    // connections of one address.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(0x7F000001u + static_cast<std::uint32_t>(client.index / kClientsPerAddress));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(options_.port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::bind(client.fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        (::connect(client.fd, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0 && errno != EINPROGRESS)) {
        ::close(client.fd);
        client.fd = -1;
        return false;
    }
    // The event carries the client's index, not its descriptor, and Run uses it to find the client
    // in its vector.
    epoll_event event{EPOLLIN | EPOLLOUT, {.u32 = static_cast<std::uint32_t>(client.index)}};
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, client.fd, &event);
    return true;
}

void LoadRun::Send(Client& client, Clock::time_point now) {
    // One fixed-seed generator shared by all clients, and not restarted for a second run on the
    // same thread.
    static thread_local std::mt19937 random(12345);
    if (client.fd < 0 && !Connect(client)) {
        Fail(client, now);
        return;
    }
    const std::string install = InstallOf(options_.runId, client.index);
    client.posting = std::uniform_real_distribution<double>(0, 1)(random) < options_.postShare;
    client.board = Boards()[random() % Boards().size()];
    if (client.posting) {
        // Levels stay within a first month's reach; money climbs by a thousand a post.
        client.score = client.board == "highest_level" ? std::min<std::int64_t>(client.nextScore, 900)
                                                       : client.nextScore * 1000;
        // One counter serves both boards and steps at each post, even one that fails later, so a
        // client's scores on a board never go down.
        ++client.nextScore;
        const std::string body = "{\"install\":\"" + install + "\",\"name\":\"Load " + std::to_string(client.index) +
                                 "\",\"country\":\"Poland\",\"score\":" + std::to_string(client.score) + "}";
        client.out = "POST /api/boards/" + client.board + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                     "application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    } else {
        client.out = "GET /api/boards/" + client.board + "?install=" + install + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }
    client.sent = 0;
    client.in.clear();
    // Set before the write, because Fail clears it; set afterwards, it would mark a failed client
    // as still waiting.
    client.busy = true;
    client.sentAt = now;
    // MSG_NOSIGNAL turns a write to a broken connection into an error instead of a signal that
    // ends the process. EAGAIN and ENOTCONN are no failure: the connection may still be opening,
    // and Run writes the rest.
    const ssize_t wrote = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
    if (wrote > 0) client.sent = static_cast<std::size_t>(wrote);
    else if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN) Fail(client, now);
    if (client.fd >= 0 && client.sent < client.out.size()) {
        epoll_event event{EPOLLIN | EPOLLOUT, {.u32 = static_cast<std::uint32_t>(client.index)}};
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, client.fd, &event);
    }
}

void LoadRun::Fail(Client& client, Clock::time_point now) {
    // Statuses are left to the caller, so a timeout counts as a failure but under no status.
    ++report_.failures;
    if (client.fd >= 0) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, client.fd, nullptr);
        ::close(client.fd);
    }
    client.fd = -1;
    client.busy = false;
    // Replaces the turn Run had already set, so a client retries after 100 ms whatever its usual
    // interval.
    client.nextAt = now + std::chrono::milliseconds(100);
}

// Drains the socket until it would block, then looks for a whole answer. If there is none yet,
// `in` and `busy` stay as they are and the next event carries on from there.
bool LoadRun::Receive(Client& client, Clock::time_point now) {
    char chunk[16384];
    while (true) {
        const ssize_t got = ::recv(client.fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            client.in.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            // Status 0 stands for a broken connection, as main prints it.
            ++report_.statuses[0];
            Fail(client, now);
            return false;
        }
        break;
    }
    const std::size_t headEnd = client.in.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const std::size_t lengthAt = client.in.find("Content-Length: ");
    // A header that isn't found gives npos, which is never below `headEnd`, so the length is 0; a
    // match inside the body is ignored the same way. 16 is the length of "Content-Length: ".
    const std::size_t length = lengthAt < headEnd ? std::stoul(client.in.substr(lengthAt + 16)) : 0;
    if (client.in.size() < headEnd + 4 + length) return false;
    // Skips the nine characters of "HTTP/1.1 ".
    const int status = std::atoi(client.in.c_str() + 9);
    const std::string body = client.in.substr(headEnd + 4, length);
    const bool closing = client.in.find("Connection: close") < headEnd;
    // Measured from just before the send, so time spent connecting is included. Answers other than
    // 200 are timed too.
    report_.latenciesMs.push_back(std::chrono::duration<double, std::milli>(now - client.sentAt).count());
    client.busy = false;
    if (status != 200) {
        ++report_.statuses[status];
        ++report_.failures;
    } else {
        ++report_.requests;
        if (client.posting) {
            ++report_.posts;
            auto& best = report_.acknowledged[{InstallOf(options_.runId, client.index), client.board}];
            best = std::max(best, client.score);
        }
    }
    // The server announced the close, so this is no failure; the next Send connects again.
    if (closing) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, client.fd, nullptr);
        ::close(client.fd);
        client.fd = -1;
    }
    return true;
}

LoadReport LoadRun::Run() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    std::vector<Client> clients(static_cast<std::size_t>(options_.clients));
    // Each client's own pause: 500 clients at 2000 requests a second ask every 0.25 s. A rate
    // below 1 is taken as 1.
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options_.clients / std::max(1.0, options_.rate)));
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(options_.seconds));
    std::mt19937 random(7);
    for (std::size_t i = 0; i < clients.size(); ++i) {
        clients[i].index = static_cast<int>(i);
        // Spreads the first requests at random over one interval, so the clients don't all start
        // together.
        clients[i].nextAt = start + std::chrono::duration_cast<Clock::duration>(
                                        interval * std::uniform_real_distribution<double>(0, 1)(random));
    }
    std::vector<epoll_event> events(1024);
    while (true) {
        const Clock::time_point now = Clock::now();
        bool anyBusy = false;
        for (Client& client : clients) {
            if (client.busy) {
                anyBusy = true;
                if (now - client.sentAt > kAnswerWithin) Fail(client, now);
            } else if (now < end && now >= client.nextAt) {
                // Steps from the planned time, not from now, so small delays don't lower the rate.
                // With a 250 ms interval, a turn due at 100 but reached at 400 moves to 650.
                client.nextAt += interval;
                if (client.nextAt < now) client.nextAt = now + interval;  // late: no burst to catch up
                Send(client, now);
                anyBusy = anyBusy || client.busy;
            }
        }
        // After the end time nothing new is sent, but answers still due are waited for.
        if (now >= end && !anyBusy) break;
        // Waits at most 1 ms, so turns and timeouts are looked at even when no socket stirs.
        const int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 1);
        const Clock::time_point woke = Clock::now();
        for (int i = 0; i < count; ++i) {
            Client& client = clients[events[static_cast<std::size_t>(i)].data.u32];
            if (client.fd < 0) continue;
            if ((events[static_cast<std::size_t>(i)].events & (EPOLLERR | EPOLLHUP)) != 0 && !client.busy) {
                Fail(client, woke);
                continue;
            }
            if (client.busy && client.sent < client.out.size() && (events[static_cast<std::size_t>(i)].events & EPOLLOUT)) {
                const ssize_t wrote = ::send(client.fd, client.out.data() + client.sent, client.out.size() - client.sent,
                                             MSG_NOSIGNAL);
                if (wrote > 0) client.sent += static_cast<std::size_t>(wrote);
                else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    Fail(client, woke);
                    continue;
                }
                // With the request fully written, EPOLLOUT is dropped; an idle socket is nearly
                // always writable and would wake every wait.
                if (client.sent == client.out.size()) {
                    epoll_event event{EPOLLIN, {.u32 = static_cast<std::uint32_t>(client.index)}};
                    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, client.fd, &event);
                }
            }
            // Errors and hang-ups go to Receive as well, where recv reports them and they are
            // counted as broken.
            if (client.busy && (events[static_cast<std::size_t>(i)].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) {
                Receive(client, woke);
            }
        }
    }
    report_.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (Client& client : clients) {
        if (client.fd >= 0) ::close(client.fd);
    }
    ::close(epoll_);
    // Moves the report out, so a LoadRun serves for one Run.
    return std::move(report_);
}

}  // namespace lifelong::load
