// One worker thread drives every transfer through a curl multi handle; Get and the destructor
// wake it. The worker only touches curl and the queues under the lock.
#include "platform/native/CurlWebClient.h"

#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

#include <curl/curl.h>

namespace lifelong {

namespace {

constexpr int kMostRedirects = 5;
constexpr int kIdlePollMs = 1000;

// The global set-up must come before other curl calls and is shared by the whole process, so
// several clients go through the same flag.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithCaseless(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

// One request with everything curl points at while it runs. The easy handle holds the address of
// this object and of `sending`, so a Transfer lives behind a unique_ptr and stays put when the
// pointer moves from the queue to the worker's map.
struct CurlWebClient::Transfer {
    Ticket ticket = 0;
    std::string url;
    long timeoutMs = 0;
    std::size_t mostBodyBytes = 0;
    std::string body;
    bool tooLong = false;
    bool posting = false;
    std::string sending;  // the POST's body
    curl_slist* headers = nullptr;
    long status = 0;
    CURL* easy = nullptr;

    ~Transfer() {
        // The handle goes before the header list, which it refers to until then. Both are
        // null-checked or harmless as null, so a Transfer that was never prepared can be destroyed
        // too.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Reading stops at the first byte past the limit: curl then ends the transfer with an error.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // A body of exactly the limit passes. With a limit of 100 and 90 bytes held, a chunk of 20
        // is refused whole.
        if (transfer.body.size() + bytes > transfer.mostBodyBytes) {
            transfer.tooLong = true;
            return 0;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    bool Prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMostRedirects));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        // Keeps curl from using signals for its time-outs, which do not go well with a program of
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // This machine's own services are never asked through a proxy.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (posting) {
            headers = curl_slist_append(headers, "Content-Type: application/json");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            // curl keeps this pointer without copying the text, so `sending` must not change until
            // the transfer ends. The size is given so that the body is not measured up to its
            // first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, sending.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(sending.size()));
            // A redirected POST would become a GET elsewhere: a post goes where it was sent or nowhere.
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        }
        return true;
    }

    bool Succeeded(CURLcode result) {
        if (result != CURLE_OK || tooLong) return false;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // A 404 fails a GET but is an answer to a POST, whose caller reads the status.
        return posting ? status > 0 : status >= 200 && status < 300;
    }
};

CurlWebClient::CurlWebClient(std::size_t mostBodyBytes) : mostBodyBytes_(mostBodyBytes) {}

CurlWebClient::~CurlWebClient() {
    {
        // The order matters: set the flag, wake the worker out of its poll, join it, and only then
        // free the multi handle it was using. The lock is let go before the join, since the worker
        // needs it to see the flag.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlWebClient::IsWebAddress(const std::string& url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithCaseless(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

CurlWebClient::Ticket CurlWebClient::Get(const std::string& url, double timeoutSeconds) {
    return Start(url, timeoutSeconds, nullptr);
}

CurlWebClient::Ticket CurlWebClient::Post(const std::string& url, const std::string& body, double timeoutSeconds) {
    return Start(url, timeoutSeconds, &body);
}

CurlWebClient::Ticket CurlWebClient::Start(const std::string& url, double timeoutSeconds, const std::string* body) {
    std::unique_lock lock(mutex_);
    const Ticket ticket = nextTicket_++;
    ++outstanding_;
    const bool usable = IsWebAddress(url) && std::isfinite(timeoutSeconds) && timeoutSeconds > 0;
    if (!usable) {
        // Completed on the spot: it counts as outstanding but not as running. After two good
        // requests and a bad address, outstanding_ has gone up by 3 and running_ by 2.
        done_.push_back({ticket, false, ""});
        return ticket;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->ticket = ticket;
    transfer->url = url;
    // At least a millisecond: curl reads 0 as "no time-out at all".
    transfer->timeoutMs = std::max(1L, static_cast<long>(std::min(timeoutSeconds, 86400.0) * 1000));
    transfer->mostBodyBytes = mostBodyBytes_;
    transfer->posting = body != nullptr;
    if (body) transfer->sending = *body;
    queued_.push_back(std::move(transfer));
    // Counted under the same lock as the push, so the worker cannot finish the transfer before it
    // is counted.
    ++running_;
    // Let go before the worker is started and woken, since the first thing it does is take this
    // lock.
    lock.unlock();
    StartWorker();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return ticket;
}

void CurlWebClient::StartWorker() {
    // The thread starts with the first usable request and then serves later ones. multi_ is set
    // before it starts because Work reads it at once.
    if (worker_.joinable()) return;
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Work(); });
}

void CurlWebClient::Finish(Transfer& transfer, bool ok) {
    // The completion is stored and running_ lowered under one lock, so once WaitForAll sees 0,
    // TakeDone already has the results. The body is moved out, so the transfer is of no further
    // use to the caller.
    std::lock_guard lock(mutex_);
    done_.push_back({transfer.ticket, ok, ok ? std::move(transfer.body) : std::string(), ok ? transfer.status : 0});
    --running_;
    finished_.notify_all();
}

void CurlWebClient::Work() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex_);
            // Requests still queued or active at this point end without a completion.
            if (stopping_) break;
            // Taken in one swap, so the lock is not held while curl works and callers on the main
            // thread hardly wait.
            arrived.swap(queued_);
        }
        for (auto& transfer : arrived) {
            // A transfer that cannot start still gets its completion, or WaitForAll would wait for
            // it until the deadline. It is then freed together with `arrived`.
            if (!transfer->Prepare() || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                Finish(*transfer, false);
                continue;
            }
            CURL* easy = transfer->easy;
            active[easy] = std::move(transfer);
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = active.find(message->easy_handle);
            if (found == active.end()) continue;
            curl_multi_remove_handle(multi, message->easy_handle);
            Finish(*found->second, found->second->Succeeded(message->data.result));
            active.erase(found);
        }
        // Sleeps until there is traffic, a curl time-out, a wake-up or the idle limit. A wake-up
        // sent while the worker is busy above is remembered and ends the next poll at once, so a
        // new request is not left waiting.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
    // Each handle must leave the multi handle before `active` goes out of scope and its transfers
    // clean their handles up.
    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
}

std::vector<CurlWebClient::Completion> CurlWebClient::TakeDone() {
    std::lock_guard lock(mutex_);
    std::vector<Completion> done;
    done.swap(done_);
    // Lowered only here, so a finished request counts as outstanding until its completion is
    // taken.
    outstanding_ -= done.size();
    return done;
}

std::size_t CurlWebClient::Outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

bool CurlWebClient::WaitForAll(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // Gives the state of running_ at the end, so it is true at once when nothing runs and false
    // when the deadline passes first.
    return finished_.wait_until(lock, deadline, [this] { return running_ == 0; });
}

}  // namespace lifelong
