#include "rewards/WebTime.h"

#include "platform/CalendarDate.h"
#include "platform/Services.h"

namespace lifelong {

namespace {

constexpr std::string_view kDateMarker = "currentDateTime\":\"";
constexpr std::size_t kDateLength = 10;
constexpr std::string_view kDatePath = "/api/json/est/now";
// A service's date outside these years is a broken answer, not today: a stored date far in the
// future would make every later day count as earlier and offer nothing ever again, and one that is
// no date at all would stop every later check.
constexpr std::string_view kEarliestServiceDate = "2000-01-01";
constexpr std::string_view kLatestServiceDate = "2199-12-31";

bool PlausibleServiceDate(std::string_view text) {
    const auto date = CalendarDate::Parse(text);
    if (!date) return false;
    return CalendarDate::DaysBetween(*CalendarDate::Parse(kEarliestServiceDate), *date) >= 0 &&
           CalendarDate::DaysBetween(*date, *CalendarDate::Parse(kLatestServiceDate)) >= 0;
}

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
    if (after.size() < kDateLength) return {};
    const std::string_view date = after.substr(0, kDateLength);
    return PlausibleServiceDate(date) ? std::string(date) : std::string();
}

}  // namespace lifelong
