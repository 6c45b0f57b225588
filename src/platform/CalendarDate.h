// A day and a time of day on the calendar, as the web time service and the saved game give it:
// read from "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (a "T" may stand for the space), written back
// as "YYYY-MM-DD HH:MM:SS", a form that no culture changes. Years run from 0001 to 9999, so any
// difference fits with room to spare; the earliest moment is what a date is before it is known.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class CalendarDate {
public:
    // 0001-01-01 00:00:00.
    static CalendarDate Min() { return CalendarDate(0); }
    // Nothing for a text that is not a whole date of the calendar ("2027-02-30", "hello", "").
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Whole days from `from` to `to`, truncated toward zero (negative when `to` is earlier).
    static std::int64_t DaysBetween(const CalendarDate& from, const CalendarDate& to);

    std::string DateTimeText() const;
    bool operator==(const CalendarDate&) const = default;

private:
    explicit CalendarDate(std::int64_t seconds) : seconds_(seconds) {}

    std::int64_t seconds_;  // since 0001-01-01 00:00:00
};

}  // namespace lifelong
