// Builds the world-clock-shaped JSON. The game reads the ten characters after
// `"currentDateTime":"`, so that part is written without spaces.
#include "server/TimeAnswer.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ratio>

namespace lifelong {

namespace {

// Indexed by `weekday::c_encoding()`, which counts from Sunday as 0, so the order must stay.
constexpr std::array<const char*, 7> kWeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Windows file time counts 100 ns ticks from 1601-01-01, 11644473600 s before 1970-01-01.
using FileTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// The product, 116444736000000000, needs 64 bits.
constexpr std::int64_t kFileTicksBefore1970 = 11'644'473'600LL * 10'000'000LL;

}  // namespace

TimeAnswer::Clock TimeAnswer::SystemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

std::string TimeAnswer::Json(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Flooring rounds towards the past, so the time of day below stays non-negative even before
    // 1970.
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss timeOfDay{floor<minutes>(now - day)};
    // Counts from 1: January 1 is 0 days after itself and gives 1; March 1 of a leap year gives 31
    // + 29 + 1 = 61.
    const int dayOfYear = static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1;
    // One second after the 1970 epoch is 10000000 ticks, giving 116444736010000000.
    const std::int64_t fileTime = floor<FileTicks>(now.time_since_epoch()).count() + kFileTicksBefore1970;

    // Room to spare for the fixed text and its short fields; snprintf would cut a longer answer
    // rather than overrun.
    std::array<char, 512> text{};
    std::snprintf(text.data(), text.size(),
                  "{\"$id\":\"1\",\"currentDateTime\":\"%04d-%02u-%02uT%02d:%02dZ\","
                  "\"utcOffset\":\"00:00:00\",\"isDayLightSavingsTime\":false,"
                  "\"dayOfTheWeek\":\"%s\",\"timeZoneName\":\"UTC\","
                  "\"currentFileTime\":%lld,\"ordinalDate\":\"%04d-%03d\","
                  "\"serviceResponse\":null}",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(timeOfDay.hours().count()),
                  static_cast<int>(timeOfDay.minutes().count()),
                  kWeekdayNames[weekday{day}.c_encoding()], static_cast<long long>(fileTime),
                  static_cast<int>(date.year()), dayOfYear);
    // Copies up to the terminating zero, leaving out the unused rest of the buffer.
    return text.data();
}

}  // namespace lifelong
