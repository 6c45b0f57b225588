// A lifelong-serve server for a test: on 127.0.0.1 and a free port, serving a folder (and the
// world boards, when given) under the given limits on a thread of its own until the test ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/ServerLimits.h"
#include "server/SiteServer.h"
#include "server/StaticFiles.h"
#include "server/TimeAnswer.h"

namespace lifelong {

class RunningServer {
public:
    explicit RunningServer(const std::filesystem::path& root, const ServerLimits& limits = {},
                           std::unique_ptr<BoardsApi> boards = nullptr)
        : server_(std::make_unique<SiteServer>(StaticFiles::Open(root), TimeAnswer::SystemClock(), limits,
                                               std::move(boards))) {
        std::string error;
        bound_ = server_->Bind("127.0.0.1", 0, error);
        if (bound_) runner_ = std::thread([this] { clean_ = server_->Run(); });
    }
    ~RunningServer() {
        server_->Stop();
        if (runner_.joinable()) runner_.join();
    }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    bool Bound() const { return bound_; }
    int Port() const { return server_->Port(); }
    const SiteServer& Server() const { return *server_; }

private:
    std::unique_ptr<SiteServer> server_;
    std::thread runner_;
    bool bound_ = false;
    bool clean_ = false;
};

}  // namespace lifelong
