// GETs in flight are kept by the client's ticket; a body that came back waits in `arrived_`
// until every GET of the round is back, so the answers can go out in the order asked.
#include "headless/RunnerWebGets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/WebRequests.h"

namespace lifelong {

namespace {

// How much longer than a GET's own time-out the runner waits for the client to give it back.
constexpr double kLeewaySeconds = 5;

std::string FieldOf(const OutsideRequest& request, std::string_view name) {
    for (const auto& [field, value] : request.fields) {
        if (field == name) return value;
    }
    return "";
}

std::chrono::steady_clock::time_point SecondsFromNow(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

CurlWebClient& RunnerWebGets::Client() {
    if (!client_) client_ = std::make_unique<CurlWebClient>(WebRequests::kMostBodyBytes);
    return *client_;
}

void RunnerWebGets::Send(const OutsideRequest& request) {
    const std::string timeoutText = FieldOf(request, "timeoutSeconds");
    char* end = nullptr;
    double timeout = std::strtod(timeoutText.c_str(), &end);
    // An unusable time-out fails in the client without a request.
    if (timeoutText.empty() || *end != '\0' || !std::isfinite(timeout) || timeout < 0) timeout = 0;
    const bool posting = request.kind == WebRequests::kPostKind;
    const auto ticket = posting ? Client().Post(FieldOf(request, "url"), FieldOf(request, "body"), timeout)
                                : Client().Get(FieldOf(request, "url"), timeout);
    inFlight_[ticket] = {request.id, SecondsFromNow(timeout + kLeewaySeconds), posting};
}

bool RunnerWebGets::Sends(const OutsideRequest& request) {
    return request.kind == WebRequests::kKind || request.kind == WebRequests::kPostKind;
}

void RunnerWebGets::Keep(std::vector<CurlWebClient::Completion> done) {
    for (CurlWebClient::Completion& completion : done) {
        const auto found = inFlight_.find(completion.ticket);
        if (found == inFlight_.end()) continue;
        if (found->second.posting) {
            arrived_[completion.ticket] =
                completion.ok ? std::to_string(completion.status) + " " + completion.body : std::string();
        } else {
            arrived_[completion.ticket] = std::move(completion.body);
        }
    }
}

std::vector<RunnerWebGets::Answer> RunnerWebGets::WaitForAll() {
    if (inFlight_.empty()) return {};
    auto giveUp = std::chrono::steady_clock::time_point::min();
    for (const auto& [ticket, get] : inFlight_) giveUp = std::max(giveUp, get.giveUp);
    Client().WaitForAll(giveUp);
    Keep(Client().TakeDone());
    // One still out past its leeway is a failure; if it comes back later, it is dropped.
    std::vector<Answer> answers;
    for (const auto& [ticket, get] : inFlight_) {
        auto body = arrived_.find(ticket);
        answers.emplace_back(get.request, body == arrived_.end() ? std::string() : std::move(body->second));
    }
    inFlight_.clear();
    arrived_.clear();
    std::sort(answers.begin(), answers.end(), [](const Answer& a, const Answer& b) { return a.first < b.first; });
    return answers;
}

bool RunnerWebGets::GetNow(const std::string& url, double timeoutSeconds) {
    const auto ticket = Client().Get(url, timeoutSeconds);
    Client().WaitForAll(SecondsFromNow(timeoutSeconds + kLeewaySeconds));
    bool ok = false;
    std::vector<CurlWebClient::Completion> done = Client().TakeDone();
    for (const CurlWebClient::Completion& completion : done) {
        if (completion.ticket == ticket) ok = completion.ok;
    }
    Keep(std::move(done));
    return ok;
}

}  // namespace lifelong
