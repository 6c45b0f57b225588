// Binding lifelong-serve's socket, and the answers as they leave: every one carries the common
// headers, and an error without a body says its status in words.
#include "server/SiteServer.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lifelong {

namespace {

// bind gives no reason when a name does not resolve, and errno then tells nothing true.
bool IsKnownHost(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return false;
    freeaddrinfo(found);
    return true;
}

int BoundPort(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

}  // namespace

SiteServer::SiteServer(std::optional<StaticFiles> files, TimeAnswer::Clock clock, const ServerLimits& limits,
                       std::unique_ptr<BoardsApi> boards)
    : responder_(std::move(files), std::move(clock)), boards_(std::move(boards)),
      loop_(limits, [this](const HttpRequest& request) { return Answer(request); }, &SiteServer::Refuse) {}

bool SiteServer::Bind(const std::string& host, int port, std::string& error) {
    if (!IsKnownHost(host)) {
        error = "cannot listen on " + host + ": no such host or address";
        return false;
    }
    errno = 0;
    const int socket = ListenOn(host, port);
    const int cause = errno;
    if (socket >= 0 && loop_.Listen(socket)) {
        port_ = BoundPort(socket);
        return true;
    }
    error = "cannot listen on " + host + ":" + std::to_string(port);
    if (cause == EADDRINUSE) {
        error += ": the port is already in use";
    } else if (cause == EACCES) {
        error += ": permission denied (ports below 1024 need privileges)";
    } else if (cause != 0) {
        error += std::string(": ") + std::strerror(cause);
    }
    return false;
}

int SiteServer::ListenOn(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int listening = -1;
    int cause = 0;
    for (addrinfo* each = found; each != nullptr && listening < 0; each = each->ai_next) {
        const int candidate = ::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        if (candidate < 0) {
            cause = errno;
            continue;
        }
        // SO_REUSEADDR alone allows a quick restart but still refuses a port in use (no
        // SO_REUSEPORT, which would let a second server share it in silence).
        const int yes = 1;
        ::setsockopt(candidate, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        if (::bind(candidate, each->ai_addr, each->ai_addrlen) == 0 && ::listen(candidate, SOMAXCONN) == 0) {
            listening = candidate;
        } else {
            cause = errno;
            ::close(candidate);
        }
    }
    freeaddrinfo(found);
    errno = cause;
    return listening;
}

bool SiteServer::Run() {
    return loop_.Run();
}

HttpResponse SiteServer::Answer(const HttpRequest& request) const {
    HttpResponse response =
        boards_ && BoardsApi::Handles(request.target) ? boards_->Answer(request) : responder_.Respond(request);
    // A refused range stays bodiless: no answer about a file is longer than the file.
    if (response.status >= 400 && response.status != 416 && response.Body().empty()) {
        HttpResponse described = SiteResponder::Refusal(response.status);
        for (const auto& [name, value] : response.Headers()) {
            if (!described.HasHeader(name)) described.SetHeader(name, value);
        }
        response = std::move(described);
    }
    SiteResponder::AddCommonHeaders(response);
    return response;
}

HttpResponse SiteServer::Refuse(int status) {
    HttpResponse response = SiteResponder::Refusal(status);
    SiteResponder::AddCommonHeaders(response);
    return response;
}

}  // namespace lifelong
