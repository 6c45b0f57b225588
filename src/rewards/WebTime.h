// The web time service as the daily rewards and every campaign ask it: a connectivity test, then
// a date request whose answer holds "currentDateTime":"YYYY-MM-DD..." in its JSON.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lifelong {

class Log;
struct Services;

struct WebTimeAddresses {
    std::string url;      // the connectivity test
    std::string urlDate;  // the date
};

// The content's addresses, or the host's time service in their place when it names one.
WebTimeAddresses WebTimeAddressesFor(const Services& services, const std::string& url, const std::string& urlDate);

// A GET through the platform's web requests; without them, a failed request at once.
void GetWebBody(const Services& services, const std::string& url, double timeoutSeconds,
                std::function<void(const std::string& body)> onBody);

// The 10 characters after the one "currentDateTime\":\"" in `body`. An answer without the
// marker, with it twice (which of its dates would be today?), with fewer than 10 characters
// after it, or with no date of the years 2000 to 2199 there, is no answer: empty, and why is
// logged. An empty body (a failed request) is no answer and logs nothing more.
std::string CutServiceDate(std::string_view body, Log& log);

}  // namespace lifelong
