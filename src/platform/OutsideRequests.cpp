// The waiting requests by id; an answer takes its request out before running, so an answer
// that posts a new request, or answers another, finds a consistent list.
#include "platform/OutsideRequests.h"

namespace lifelong {

RequestId OutsideRequests::Post(std::string kind, std::vector<std::pair<std::string, std::string>> fields,
                                OnAnswer onAnswer) {
    const RequestId id = nextId_++;
    OutsideRequest request{id, std::move(kind), std::move(fields)};
    new_.push_back(request);
    waiting_.emplace(id, Waiting{std::move(request), std::move(onAnswer)});
    return id;
}

std::vector<OutsideRequest> OutsideRequests::TakeNew() { return std::exchange(new_, {}); }

std::vector<OutsideRequest> OutsideRequests::Pending() const {
    std::vector<OutsideRequest> pending;
    for (const auto& [id, waiting] : waiting_) pending.push_back(waiting.request);
    return pending;
}

bool OutsideRequests::Answer(RequestId id, const std::string& body) {
    const auto it = waiting_.find(id);
    if (it == waiting_.end()) return false;
    OnAnswer onAnswer = std::move(it->second.onAnswer);
    waiting_.erase(it);
    if (onAnswer) onAnswer(body);
    return true;
}

void OutsideRequests::Forget() { waiting_.clear(); }

}  // namespace lifelong
