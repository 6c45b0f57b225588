// Builds the world-clock-shaped JSON. The game reads the ten characters after
// `"currentDateTime":"`, so that part is written without spaces.
#include "server/TimeAnswer.h"

#include <array>
#include <cstdint>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ratio>
#include <utility>

namespace lifelong {

namespace {

// Supplies the instant and writes the answer made from it. A clock here is a callable that returns
// a fresh time point at each call, taken from the system or from a date in a text file, and Json
// turns one such instant into the finished body. ParseDate stands between the file and its clock,
// so text that is not a real date falls back to the system time. Calendar fields are computed in
// UTC without any time zone lookup.
constexpr std::array<const char*, 7> kWeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Windows file time counts 100 ns ticks from 1601-01-01, 11644473600 s before 1970-01-01.
using FileTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t kFileTicksBefore1970 = 11'644'473'600LL * 10'000'000LL;

}  // namespace

TimeAnswer::Clock TimeAnswer::SystemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

TimeAnswer::Clock TimeAnswer::FileClock(std::string path) {
    return [path = std::move(path)] {
        std::ifstream file(path);
        // A file that cannot be opened reads as empty text, which ParseDate then refuses by its
        // length.
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        const auto date = ParseDate(text);
        return date ? std::chrono::system_clock::time_point(*date) : std::chrono::system_clock::now();
    };
}

std::optional<std::chrono::sys_days> TimeAnswer::ParseDate(std::string_view text) {
    using namespace std::chrono;
    // The length comes first, so that every index used below, up to 9, lies inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part) {
        for (std::size_t i = starts[part]; i < starts[part] + lengths[part]; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
            parts[part] = parts[part] * 10 + (text[i] - '0');
        }
    }
    const year_month_day date{year{parts[0]}, month{static_cast<unsigned>(parts[1])}, day{static_cast<unsigned>(parts[2])}};
    // Digits alone do not make a date: 2023-02-29 passes the loop and is refused here.
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

std::string TimeAnswer::Json(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss timeOfDay{floor<minutes>(now - day)};
    // The difference counts from 0 and the ordinal date from 1: 1 March of a common year is 59 + 1
    // = 60.
    const int dayOfYear = static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1;
    const std::int64_t fileTime = floor<FileTicks>(now.time_since_epoch()).count() + kFileTicksBefore1970;

    std::array<char, 512> text{};
    // c_encoding gives 0 for Sunday, which is why the name table starts there.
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
    return text.data();
}

}  // namespace lifelong
