#include "rewards/WebTime.h"

#include "platform/CalendarDate.h"
#include "platform/Log.h"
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

std::string CutServiceDate(std::string_view body, Log& log) {
    if (body.empty()) return {};
    auto refuse = [&log](std::string_view why) {
        log.Error("Date answer refused: " + std::string(why));
        return std::string();
    };
    const std::size_t marker = body.find(kDateMarker);
    if (marker == std::string_view::npos) return refuse("no date in it");
    const std::string_view after = body.substr(marker + kDateMarker.size());
    if (after.find(kDateMarker) != std::string_view::npos) return refuse("the date given twice");
    if (after.size() < kDateLength) return refuse("the date cut short");
    const std::string_view date = after.substr(0, kDateLength);
    if (!PlausibleServiceDate(date)) return refuse("no date of the years 2000 to 2199");
    return std::string(date);
}

}  // namespace lifelong
