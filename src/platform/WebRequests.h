// Plain GET requests as the game makes them: send, and the whole body comes back later as text,
// on the main thread, in a turn of its own and never in the middle of an action. A failed
// request, one that takes longer than its time-out and one whose body is larger than
// kMostBodyBytes all give an empty body, so the caller has one case of failure to handle.
//
// The request travels to the host as an outside request of kind "get" with the fields "url" and
// "timeoutSeconds" (the host gives up on its side after as long); the host answers it with the
// body, or with an empty text when it failed. The time-out also runs here, on the game's clock,
// so a host that never answers holds nothing for ever. A reload forgets every waiting request.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/OutsideRequests.h"

namespace lifelong {

struct Services;

class WebRequests {
public:
    using OnBody = std::function<void(const std::string& body)>;
    static constexpr std::size_t kMostBodyBytes = 64 * 1024;
    static constexpr std::string_view kKind = "get";

    explicit WebRequests(Services& services) : services_(services) {}

    // `onBody` runs once, later, with the body or with an empty text (see above).
    void Get(const std::string& url, double timeoutSeconds, OnBody onBody);

    // A POST of a JSON body, as an outside request of kind "post" (fields "url", "body" and
    // "timeoutSeconds"), which the host answers with the status, a space and the body ("200
    // {...}"), or with an empty text when no answer came. `onAnswer` runs once with the status
    // (0 for none: a failure, the time-out, a body over the limit) and the body.
    using OnAnswer = std::function<void(int status, const std::string& body)>;
    static constexpr std::string_view kPostKind = "post";
    // The request's id, while it waits (0 when none could be posted).
    RequestId Post(const std::string& url, const std::string& body, double timeoutSeconds, OnAnswer onAnswer);
    // "200 {...}" -> (200, "{...}"); anything else is (0, "").
    static std::pair<int, std::string> ReadPostAnswer(const std::string& answer);

private:
    Services& services_;
};

}  // namespace lifelong
