// The calendar dates of the web time service and of the saved day check: what is read as a date,
// what is refused, the text written back, and whole-day differences truncated toward zero.
#include "platform/CalendarDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lifelong {
namespace {

// Every accepted text comes back in one form with a time, so 2027-01-01T13:45 is written as
// 2027-01-01 13:45:00, with the missing seconds as zero.
TEST(CalendarDateTest, ReadsDatesAndDateTimesAndWritesThemBackInOneForm) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: not a date
    };
    // The leap rows take both sides of the century rule: 2000 divides by 400 and has a 29
    // February, 1900 does not. Years run from 0001 to 9999, and each part needs its full count of
    // digits.
    const Case cases[] = {
        {"2027-01-01", "2027-01-01 00:00:00"},
        {"2027-01-01 00:00:00", "2027-01-01 00:00:00"},
        {"2027-01-01T13:45", "2027-01-01 13:45:00"},
        {"2028-02-29", "2028-02-29 00:00:00"},
        {"2000-02-29", "2000-02-29 00:00:00"},
        {"0001-01-01", "0001-01-01 00:00:00"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"2027-02-29", nullptr},
        {"1900-02-29", nullptr},
        {"2027-02-30", nullptr},
        {"2027-13-01", nullptr},
        {"2027-00-10", nullptr},
        {"0000-01-01", nullptr},
        {"2027-1-01", nullptr},
        {"2027/01/01", nullptr},
        {"2027-01-01 24:00:00", nullptr},
        {"2027-01-01 12:60", nullptr},
        {"2027-01-01x", nullptr},
        {"2027-01-01 ", nullptr},
        {" 2027-01-01", nullptr},
        {"+2027-01-0", nullptr},
        {"hello", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CalendarDate> date = CalendarDate::Parse(c.text);
        ASSERT_EQ(date.has_value(), c.written != nullptr);
        // A refused text has no value to dereference in the checks below.
        if (!date) continue;
        EXPECT_EQ(date->DateTimeText(), c.written);
        EXPECT_EQ(CalendarDate::Parse(date->DateTimeText()), date) << "the written form reads back";
    }
}

TEST(CalendarDateTest, CountsWholeDaysTruncatedTowardZero) {
    struct Case {
        const char* from;
        const char* to;
        std::int64_t days;
    };
    // The hours decide the truncated rows: 23:00 to the next midnight is one hour, so 0, and 01:00
    // back to the midnight of the day before is -25 hours, so -1, where rounding down would give
    // -2. The widest row is 9999 years of 365 days plus 2424 leap days, less one, which is
    // 3652058.
    const Case cases[] = {
        {"2027-01-01", "2027-01-01 00:00:00", 0},
        {"2027-01-01", "2027-01-02", 1},
        {"2027-01-02", "2027-01-01", -1},
        {"2026-12-31", "2027-01-01", 1},
        {"2028-02-28", "2028-03-01", 2},
        {"2027-02-28", "2027-03-01", 1},
        {"2027-01-01 23:00:00", "2027-01-02", 0},
        {"2027-01-01 23:00:00", "2027-01-01", 0},
        {"2027-01-02 01:00:00", "2027-01-01", -1},
        {"2027-01-01", "2027-01-03 23:59:59", 2},
        {"2026-12-01", "2027-01-31", 61},
        {"0001-01-01", "9999-12-31", 3652058},
        {"9999-12-31", "0001-01-01", -3652058},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        // Both results are dereferenced unchecked, so a row added here must hold two texts that
        // Parse accepts.
        EXPECT_EQ(CalendarDate::DaysBetween(*CalendarDate::Parse(c.from), *CalendarDate::Parse(c.to)), c.days);
    }
}

TEST(CalendarDateTest, TheEarliestDateIsTheFirstDayOfTheCalendar) {
    EXPECT_EQ(CalendarDate::Min().DateTimeText(), "0001-01-01 00:00:00");
    EXPECT_EQ(CalendarDate::Parse("0001-01-01"), CalendarDate::Min());
}

}  // namespace
}  // namespace lifelong
