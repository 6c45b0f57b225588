// The web time service as the daily rewards and every campaign ask it: a connectivity test, then
// a date request whose answer holds "currentDateTime":"YYYY-MM-DD..." in its JSON.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lifelong {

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

// The first 10 characters after the first "currentDateTime\":\"" in `body`; empty when the
// marker is missing, fewer than 10 characters follow it, or they are no date of the years
// 2000 to 2199.
std::string CutServiceDate(std::string_view body);

}  // namespace lifelong
