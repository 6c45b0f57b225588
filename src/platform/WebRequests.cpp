// The game's side of a GET: the request goes out through the host's outside requests, and
// whichever comes first, the host's answer or the time-out on the game's clock, is the answer.
#include "platform/WebRequests.h"

#include <memory>

#include "platform/Services.h"

namespace lifelong {

void WebRequests::Get(const std::string& url, double timeoutSeconds, OnBody onBody) {
    if (!services_.requests || !services_.scheduler) {
        if (services_.scheduler) services_.scheduler->CallOnce(0, [onBody] { onBody(std::string()); });
        return;
    }
    // The clock is read when the answer comes: a host may have started a new one meanwhile.
    Services* services = &services_;
    auto timer = std::make_shared<TimerId>(0);
    const RequestId id = services_.requests->Post(
        std::string(kKind), {{"url", url}, {"timeoutSeconds", std::to_string(timeoutSeconds)}},
        [onBody, timer, services](const std::string& body) {
            if (*timer && services->scheduler) services->scheduler->Cancel(*timer);
            onBody(body.size() > kMostBodyBytes ? std::string() : body);
        });
    *timer = services_.scheduler->CallOnce(timeoutSeconds, [services, id, timer] {
        *timer = 0;
        if (services->requests) services->requests->Answer(id, std::string());
    });
}

}  // namespace lifelong
