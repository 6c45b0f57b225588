// The runner's side of the game's GETs: each goes to the real web client at once, and the
// runner collects them all back before the script goes on, in the order the game asked, so a
// script never races the network.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/OutsideRequests.h"
#include "platform/native/CurlWebClient.h"

namespace lifelong {

class RunnerWebGets {
public:
    using Answer = std::pair<RequestId, std::string>;

    // Starts the GET of a request of kind "get" (its fields "url" and "timeoutSeconds"), or the
    // POST of one of kind "post" (and its "body"), answered "STATUS BODY" or "" for no answer.
    void Send(const OutsideRequest& request);
    static bool Sends(const OutsideRequest& request);
    bool Idle() const { return inFlight_.empty(); }
    // Waits, in real time and at most a little past their time-outs, for every GET in flight,
    // and gives back their bodies (empty for a failure), in the order the requests were asked.
    std::vector<Answer> WaitForAll();
    // A GET of the runner's own (the stand-in's control paths): blocks until it is back; true
    // when it succeeded.
    bool GetNow(const std::string& url, double timeoutSeconds);

private:
    struct InFlight {
        RequestId request = 0;
        std::chrono::steady_clock::time_point giveUp;
        bool posting = false;
    };

    CurlWebClient& Client();
    // Keeps the bodies of the game's GETs among `done`.
    void Keep(std::vector<CurlWebClient::Completion> done);

    std::unique_ptr<CurlWebClient> client_;  // started at the first GET
    std::map<CurlWebClient::Ticket, InFlight> inFlight_;
    std::map<CurlWebClient::Ticket, std::string> arrived_;
};

}  // namespace lifelong
