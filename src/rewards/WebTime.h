// The web time service as the daily rewards and every campaign ask it: a connectivity test, then
// a date request whose answer holds "currentDateTime":"YYYY-MM-DD..." in its JSON.
#pragma once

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

// The first 10 characters after the first "currentDateTime\":\"" in `body`; empty when the
// marker is missing or fewer than 10 characters follow it.
std::string CutServiceDate(std::string_view body);

}  // namespace lifelong
