// Questions the game asks outside itself (open a page, and later the web time or a rewarded
// video): each is posted with a kind and fields, goes to the host in the next turn, and is
// answered once, later, through Answer with the request's id.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lifelong {

using RequestId = std::uint32_t;

struct OutsideRequest {
    RequestId id = 0;
    std::string kind;                                         // "openUrl"
    std::vector<std::pair<std::string, std::string>> fields;  // {"url", "https://..."}
};

class OutsideRequests {
public:
    using OnAnswer = std::function<void(const std::string& body)>;

    // Queues a request for the host; `onAnswer` (may be empty) runs when the host answers it.
    RequestId Post(std::string kind, std::vector<std::pair<std::string, std::string>> fields, OnAnswer onAnswer = {});

    // Requests posted since the last call: what the next turn tells the host.
    std::vector<OutsideRequest> TakeNew();
    // Every request still waiting for its answer, oldest first.
    std::vector<OutsideRequest> Pending() const;

    // Runs the request's answer once. An unknown id, or one answered already, changes nothing
    // and returns false: a late or repeated answer from the host is not the game's mistake.
    bool Answer(RequestId id, const std::string& body);

    // The screen the answers would reach is gone (a reload): every waiting request is forgotten,
    // so its answer, when it comes, is ignored. Ids are never given twice.
    void Forget();

private:
    struct Waiting {
        OutsideRequest request;
        OnAnswer onAnswer;
    };

    RequestId nextId_ = 1;
    std::map<RequestId, Waiting> waiting_;
    std::vector<OutsideRequest> new_;
};

}  // namespace lifelong
