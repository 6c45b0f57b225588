// lifelong-serve's server: a listening socket, the connection loop in front (which holds every
// client within ServerLimits) and the site's answers made by its workers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/BoardsApi.h"
#include "server/ConnectionLoop.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/ServerLimits.h"
#include "server/SiteResponder.h"
#include "server/StaticFiles.h"
#include "server/TimeAnswer.h"

namespace lifelong {

class SiteServer {
public:
    // Without `files` only the time is answered; without `boards` no world boards.
    SiteServer(std::optional<StaticFiles> files, TimeAnswer::Clock clock, const ServerLimits& limits = {},
               std::unique_ptr<BoardsApi> boards = nullptr);

    // Takes the port (0: any free one). On failure `error` says why, busy ports included.
    bool Bind(const std::string& host, int port, std::string& error);
    int Port() const { return port_; }
    std::size_t MostConnections() const { return loop_.MostConnections(); }
    // Reads the served files into memory before the first client comes.
    void Warm() const { responder_.Warm(); }

    // The requests the world boards answered: all the server counts of its clients.
    std::uint64_t BoardRequests() const { return boards_ ? boards_->RequestsAnswered() : 0; }

    // Serves until Stop; false when serving broke down on its own.
    bool Run();
    // From any thread, before or during Run.
    void Stop() { loop_.Stop(); }

private:
    HttpResponse Answer(const HttpRequest& request) const;
    static HttpResponse Refuse(int status);
    // A listening socket on the address, or -1 with errno saying why.
    static int ListenOn(const std::string& host, int port);

    SiteResponder responder_;  // before the loop, whose workers use it until they are joined
    std::unique_ptr<BoardsApi> boards_;
    ConnectionLoop loop_;
    int port_ = -1;
};

}  // namespace lifelong
