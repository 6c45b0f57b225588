// The game's side of a GET: the request goes out through the host's outside requests, and
// whichever comes first, the host's answer or the time-out on the game's clock, is the answer.
#include "platform/WebRequests.h"

#include <memory>

#include "platform/Services.h"

namespace lifelong {

void WebRequests::Get(const std::string& url, double timeoutSeconds, OnBody onBody) {
    if (!services_.requests || !services_.scheduler) {
        // Failure is reported through a timer of 0 seconds, so `onBody` does not run inside the
        // call to Get.
        if (services_.scheduler) services_.scheduler->CallOnce(0, [onBody] { onBody(std::string()); });
        return;
    }
    // The clock is read when the answer comes: a host may have started a new one meanwhile.
    Services* services = &services_;
    // Shared, because the answer's callback is made before the timer exists and needs its id
    // later. 0 means no timer is waiting.
    auto timer = std::make_shared<TimerId>(0);
    const RequestId id = services_.requests->Post(
        std::string(kKind), {{"url", url}, {"timeoutSeconds", std::to_string(timeoutSeconds)}},
        [onBody, timer, services](const std::string& body) {
            if (*timer && services->scheduler) services->scheduler->Cancel(*timer);
            onBody(body.size() > kMostBodyBytes ? std::string() : body);
        });
    *timer = services_.scheduler->CallOnce(timeoutSeconds, [services, id, timer] {
        *timer = 0;
        // The time-out answers the request itself with an empty text, so both outcomes end in the
        // callback above. The id was set to 0 first, so that callback does not cancel the timer
        // now running.
        if (services->requests) services->requests->Answer(id, std::string());
    });
}

RequestId WebRequests::Post(const std::string& url, const std::string& body, double timeoutSeconds, OnAnswer onAnswer) {
    if (!services_.requests || !services_.scheduler) {
        if (services_.scheduler) services_.scheduler->CallOnce(0, [onAnswer] { onAnswer(0, std::string()); });
        return 0;
    }
    Services* services = &services_;
    auto timer = std::make_shared<TimerId>(0);
    const RequestId id = services_.requests->Post(
        std::string(kPostKind), {{"url", url}, {"body", body}, {"timeoutSeconds", std::to_string(timeoutSeconds)}},
        [onAnswer, timer, services](const std::string& answer) {
            if (*timer && services->scheduler) services->scheduler->Cancel(*timer);
            // The limit covers the whole answer, status and space included: after "200 " there is
            // room for 65532 bytes of body.
            if (answer.size() > kMostBodyBytes) {
                onAnswer(0, std::string());
                return;
            }
            const auto [status, text] = ReadPostAnswer(answer);
            onAnswer(status, text);
        });
    *timer = services_.scheduler->CallOnce(timeoutSeconds, [services, id, timer] {
        *timer = 0;
        if (services->requests) services->requests->Answer(id, std::string());
    });
    return id;
}

std::pair<int, std::string> WebRequests::ReadPostAnswer(const std::string& answer) {
    // The empty text of a time-out ends here, as status 0.
    if (answer.size() < 3) return {0, ""};
    int status = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (answer[i] < '0' || answer[i] > '9') return {0, ""};
        status = status * 10 + (answer[i] - '0');
    }
    // "099" and "2000" are refused, while "204" alone is a status with an empty body.
    if (status < 100 || (answer.size() > 3 && answer[3] != ' ')) return {0, ""};
    return {status, answer.size() > 4 ? answer.substr(4) : std::string()};
}

}  // namespace lifelong
