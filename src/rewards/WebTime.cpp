#include "rewards/WebTime.h"

#include "platform/Services.h"

namespace lifelong {

namespace {

constexpr std::string_view kDateMarker = "currentDateTime\":\"";
constexpr std::size_t kDateLength = 10;
constexpr std::string_view kDatePath = "/api/json/est/now";

}  // namespace

WebTimeAddresses WebTimeAddressesFor(const Services& services, const std::string& url, const std::string& urlDate) {
    if (services.timeService.empty()) return {url, urlDate};
    return {services.timeService + "/", services.timeService + std::string(kDatePath)};
}

void GetWebBody(const Services& services, const std::string& url, double timeoutSeconds,
                std::function<void(const std::string& body)> onBody) {
    if (!services.web) return onBody(std::string());
    services.web->Get(url, timeoutSeconds, std::move(onBody));
}

std::string CutServiceDate(std::string_view body) {
    const std::size_t marker = body.find(kDateMarker);
    if (marker == std::string_view::npos) return {};
    const std::string_view after = body.substr(marker + kDateMarker.size());
    return after.size() < kDateLength ? std::string() : std::string(after.substr(0, kDateLength));
}

}  // namespace lifelong
