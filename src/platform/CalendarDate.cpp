// Civil dates counted in days from 0001-01-01 (the proleptic Gregorian calendar), plus the
// seconds of the day.
#include "platform/CalendarDate.h"

#include <cstdio>

namespace lifelong {

namespace {

// Turns date text into one count of seconds since 0001-01-01 and back again. Parse checks the
// text, then joins the day number and the seconds of the day; DateTimeText splits that count with
// the same year and month helpers, so both directions share one set of leap-year rules.
constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the first day of `year`.
std::int64_t DaysBeforeYear(std::int64_t year) {
    const std::int64_t y = year - 1;
    // Each past year gives 365 days, plus one for each leap year among them: for year 5, y is 4,
    // so 1460 + 1 = 1461.
    return y * 365 + y / 4 - y / 100 + y / 400;
}

std::int64_t DayNumber(std::int64_t year, int month, int day) {
    std::int64_t days = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

// Exactly `count` decimal digits at `at`, or nothing.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "HH:MM:SS" or "HH:MM" as seconds of the day.
std::optional<std::int64_t> TimeOfDay(std::string_view text) {
    if (text.size() != 5 && text.size() != 8) return std::nullopt;
    const auto hours = Digits(text, 0, 2);
    const auto minutes = Digits(text, 3, 2);
    const auto seconds = text.size() == 8 ? Digits(text, 6, 2) : std::optional<int>(0);
    // The length test above keeps index 2 in range, and index 5 is read only for the long form.
    if (!hours || !minutes || !seconds || text[2] != ':' || (text.size() == 8 && text[5] != ':')) return std::nullopt;
    if (*hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    // A day that was read proves at least ten characters, so the separators are looked at only
    // after the digits.
    if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
    // The month must be checked before DaysInMonth, which uses it as an array index.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    std::int64_t seconds = 0;
    if (text.size() > 10) {
        if (text[10] != ' ' && text[10] != 'T') return std::nullopt;
        const auto time = TimeOfDay(text.substr(11));
        if (!time) return std::nullopt;
        seconds = *time;
    }
    return CalendarDate(DayNumber(*year, *month, *day) * kSecondsPerDay + seconds);
}

std::int64_t CalendarDate::DaysBetween(const CalendarDate& from, const CalendarDate& to) {
    // Counts full 24-hour spans, not midnights passed: 23:00 to 01:00 the next day gives 0.
    return (to.seconds_ - from.seconds_) / kSecondsPerDay;
}

std::string CalendarDate::DateTimeText() const {
    const std::int64_t dayNumber = seconds_ / kSecondsPerDay;
    // No year is longer than 366 days, so this guess is never too late and the loop only steps
    // forward. Day 365 starts at year 1 and moves to year 2.
    std::int64_t year = 1 + dayNumber / 366;
    while (DaysBeforeYear(year + 1) <= dayNumber) ++year;
    // Zero-based day within the year: 59 in a common year loses 31 and 28, leaving 0 in month 3,
    // printed as 1 March.
    std::int64_t rest = dayNumber - DaysBeforeYear(year);
    int month = 1;
    while (rest >= DaysInMonth(year, month)) rest -= DaysInMonth(year, month++);
    const int time = static_cast<int>(seconds_ % kSecondsPerDay);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(year), month,
                  static_cast<int>(rest + 1), time / 3600, time / 60 % 60, time % 60);
    return text;
}

}  // namespace lifelong
