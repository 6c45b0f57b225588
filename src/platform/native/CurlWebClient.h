// The native hosts' side of the game's GETs, on libcurl: requests run on a worker thread of
// their own, and what they brought back waits in a queue the main thread takes, so the game is
// never called from the worker. Only http:// and https:// addresses are asked; a status other
// than 2xx, a transport error, the request's own time-out and a body over the game's limit are
// all failures, with an empty body.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lifelong {

class CurlWebClient {
public:
    using Ticket = std::uint64_t;
    struct Completion {
        Ticket ticket = 0;
        bool ok = false;
        std::string body;  // empty on a failure
        long status = 0;   // the answer's status; 0 when none came
    };

    // `mostBodyBytes`: a longer body is a failure, and reading stops as soon as it is passed.
    explicit CurlWebClient(std::size_t mostBodyBytes);
    ~CurlWebClient();
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    // Starts a GET; its completion always comes, at the latest about `timeoutSeconds` later.
    // An address that is not http(s), or a time-out that is not a positive number, fails
    // without a request.
    Ticket Get(const std::string& url, double timeoutSeconds);
    // A POST of a JSON body. Any status is an answer (ok, with its status and body): the caller
    // tells a refusal from a failure, which has no status.
    Ticket Post(const std::string& url, const std::string& body, double timeoutSeconds);

    // The completions since the last call, in the order they finished.
    std::vector<Completion> TakeDone();
    // Requests started and not yet taken back through TakeDone.
    std::size_t Outstanding() const;
    // Blocks until every started request has completed, or until `deadline`; true when none is
    // still running.
    bool WaitForAll(std::chrono::steady_clock::time_point deadline);

    static bool IsWebAddress(const std::string& url);

private:
    struct Transfer;

    Ticket Start(const std::string& url, double timeoutSeconds, const std::string* body);
    void StartWorker();
    void Work();
    void Finish(Transfer& transfer, bool ok);

    const std::size_t mostBodyBytes_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::unique_ptr<Transfer>> queued_;  // started, not yet picked up by the worker
    std::vector<Completion> done_;
    std::size_t running_ = 0;  // started and not yet in done_
    std::size_t outstanding_ = 0;
    Ticket nextTicket_ = 1;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::thread worker_;
};

}  // namespace lifelong
