// Routes every request of lifelong-serve. GET and HEAD are answered before httplib's own
// routing (so paths never meet its regex matching); other methods are refused with 405.
#include "server/SiteServer.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include <netdb.h>
#include <sys/socket.h>

namespace lifelong {

namespace {

// Bodies are never read, so anything big is refused before it is buffered.
constexpr std::size_t kMaxRequestBody = 64 * 1024;
// httplib lets an idle kept-alive connection finish its wait before a stop completes; a short
// wait keeps Ctrl+C quick while a browser tab is open, and reconnecting locally is cheap.
constexpr time_t kKeepAliveSeconds = 1;

// httplib's default sets SO_REUSEPORT, which lets a second server share a busy port in
// silence; SO_REUSEADDR alone still allows a quick restart but refuses a port in use.
void ReuseAddressOnly(socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

bool IsAnsweredMethod(const std::string& method) {
    return method == "GET" || method == "HEAD";
}

// httplib only routes these to handlers (after reading their body); the rest it would refuse
// with a 404 of its own.
bool IsRoutedWithBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "OPTIONS";
}

// httplib gives no reason when a name does not resolve, and errno then tells nothing true.
bool IsKnownHost(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return false;
    }
    freeaddrinfo(found);
    return true;
}

const char* ReasonOf(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    default: return "Error";
    }
}

}  // namespace

SiteServer::SiteServer(std::optional<StaticFiles> files, TimeAnswer::Clock clock)
    : responder_(std::move(files), std::move(clock)) {
    Route();
}

void SiteServer::Route() {
    using httplib::Request;
    using httplib::Response;
    using HandlerResponse = httplib::Server::HandlerResponse;

    server_.set_socket_options(ReuseAddressOnly);
    server_.set_payload_max_length(kMaxRequestBody);
    server_.set_keep_alive_timeout(kKeepAliveSeconds);
    server_.set_pre_routing_handler([this](const Request& request, Response& response) {
        if (IsAnsweredMethod(request.method)) {
            responder_.Respond(request, response);
            return HandlerResponse::Handled;
        }
        if (IsRoutedWithBody(request.method)) {
            return HandlerResponse::Unhandled;
        }
        SiteResponder::AnswerMethodNotAllowed(response);
        return HandlerResponse::Handled;
    });
    const auto refuse = [](const Request&, Response& response) { SiteResponder::AnswerMethodNotAllowed(response); };
    server_.Post(".*", refuse);
    server_.Put(".*", refuse);
    server_.Patch(".*", refuse);
    server_.Delete(".*", refuse);
    server_.Options(".*", refuse);
    server_.set_exception_handler([](const Request&, Response& response, std::exception_ptr) {
        SiteResponder::AnswerNotFound(response);
    });
    server_.set_error_handler([](const Request&, Response& response) {
        response.body = std::to_string(response.status) + " " + ReasonOf(response.status) + "\n";
        SiteResponder::SetHeader(response, "Content-Type", "text/plain; charset=utf-8");
    });
    server_.set_post_routing_handler(
        [](const Request&, Response& response) { SiteResponder::AddCommonHeaders(response); });
}

bool SiteServer::Bind(const std::string& host, int port, std::string& error) {
    if (!IsKnownHost(host)) {
        error = "cannot listen on " + host + ": no such host or address";
        return false;
    }
    errno = 0;
    port_ = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
    if (port_ > 0) {
        return true;
    }
    const int cause = errno;
    error = "cannot listen on " + host + ":" + std::to_string(port);
    if (cause == EADDRINUSE) {
        error += ": the port is already in use";
    } else if (cause == EACCES) {
        error += ": permission denied (ports below 1024 need privileges)";
    } else if (cause != 0) {
        error += std::string(": ") + std::strerror(cause);
    }
    port_ = -1;
    return false;
}

bool SiteServer::Run() {
    runStarted_ = true;
    if (stopRequested_) {
        runFinished_ = true;
        return true;
    }
    const bool clean = server_.listen_after_bind() || stopRequested_;
    runFinished_ = true;
    return clean;
}

void SiteServer::Stop() {
    stopRequested_ = true;
    // httplib's stop does nothing until listening has begun, so a stop that comes just as
    // Run starts waits for that moment instead of being lost.
    while (runStarted_ && !runFinished_ && !server_.is_running()) {
        std::this_thread::yield();
    }
    server_.stop();
}

}  // namespace lifelong
