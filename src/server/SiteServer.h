// lifelong-serve's HTTP server: httplib wired to the site's answers, the headers every answer
// carries, and a stop that works from any thread at any moment.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include <httplib.h>

#include "server/SiteResponder.h"
#include "server/StaticFiles.h"
#include "server/TimeAnswer.h"

namespace lifelong {

class SiteServer {
public:
    // Without `files` only /api/time is answered.
    SiteServer(std::optional<StaticFiles> files, TimeAnswer::Clock clock);

    // Takes the port (0: any free one). On failure `error` says why, busy ports included.
    bool Bind(const std::string& host, int port, std::string& error);
    int Port() const { return port_; }

    // Serves until Stop; false when listening broke down on its own.
    bool Run();
    void Stop();

private:
    void Route();

    httplib::Server server_;
    SiteResponder responder_;
    int port_ = -1;
    std::atomic<bool> stopRequested_ = false;
    std::atomic<bool> runStarted_ = false;
    std::atomic<bool> runFinished_ = false;
};

}  // namespace lifelong
