// The time answer for fixed instants: the exact JSON the game's web time parses, leap-year
// day numbers, and instants just before midnight and before 1970; and the test clock read
// from a file.
#include "server/TimeAnswer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lifelong {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Feeds fixed instants to TimeAnswer::Json and compares the text, whole in one test and field by
// field in others. Field returns the raw text between a name's colon and the next comma or closing
// brace, so string values keep their quotes and the expected values are written with them. This
// holds as long as the value itself has no comma or brace. The last tests cover the sources of the
// time: the system clock, the date parser and the clock that reads a file.
std::string Field(const std::string& json, std::string_view name) {
    // The quotes and the colon keep a name from matching inside a longer name or a value.
    const std::string key = "\"" + std::string(name) + "\":";
    const std::size_t start = json.find(key);
    if (start == std::string::npos) {
        return "<missing>";
    }
    const std::size_t valueStart = start + key.size();
    return json.substr(valueStart, json.find_first_of(",}", valueStart) - valueStart);
}

TEST(TimeAnswerTest, WholeAnswerForAnInstant) {
    // 2026-12-23 01:09:30.5 UTC: 1797988170.5 s after 1970, 13442461770.5 s after 1601.
    const system_clock::time_point instant = sys_days{2026y / December / 23} + 1h + 9min + 30s + 500ms;
    // The comparison is exact, so field order and spacing count too. The 30.5 seconds are dropped
    // from currentDateTime but kept in currentFileTime.
    EXPECT_EQ(TimeAnswer::Json(instant),
              "{\"$id\":\"1\",\"currentDateTime\":\"2026-12-23T01:09Z\",\"utcOffset\":\"00:00:00\","
              "\"isDayLightSavingsTime\":false,\"dayOfTheWeek\":\"Wednesday\",\"timeZoneName\":\"UTC\","
              "\"currentFileTime\":134424617705000000,\"ordinalDate\":\"2026-357\",\"serviceResponse\":null}");
}

TEST(TimeAnswerTest, GameReadsTheDateRightAfterTheFieldName) {
    const std::string json = TimeAnswer::Json(sys_days{2031y / March / 4} + 12h);
    // The key includes the value's opening quote, so the ten characters after it are the date. A
    // space after the colon would already break the match.
    const std::string key = "\"currentDateTime\":\"";
    const std::size_t at = json.find(key);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(json.substr(at + key.size(), 10), "2031-03-04");
}

struct DateCase {
    system_clock::time_point instant;
    std::string_view dateTime;
    std::string_view weekday;
    std::string_view ordinal;
};

TEST(TimeAnswerTest, CalendarFields) {
    // Day numbers show the leap rule: 29 February 2024 is 31 + 29 = 60, and 1 March 2025 is 31 +
    // 28 + 1 = 60. 2000 divides by 400 and has 366 days, while 2100 is not a leap year, so its 1
    // March is day 60, not 61. The 59.999 seconds must not round up into the next year.
    const DateCase cases[] = {
        {sys_days{2024y / February / 29} + 8h + 5min, "\"2024-02-29T08:05Z\"", "\"Thursday\"", "\"2024-060\""},
        {sys_days{2024y / December / 31} + 23h + 59min + 59s + 999ms, "\"2024-12-31T23:59Z\"", "\"Tuesday\"",
         "\"2024-366\""},
        {sys_days{2025y / March / 1}, "\"2025-03-01T00:00Z\"", "\"Saturday\"", "\"2025-060\""},
        {sys_days{2025y / January / 1}, "\"2025-01-01T00:00Z\"", "\"Wednesday\"", "\"2025-001\""},
        {sys_days{2000y / December / 31} + 12h, "\"2000-12-31T12:00Z\"", "\"Sunday\"", "\"2000-366\""},
        {sys_days{2100y / March / 1}, "\"2100-03-01T00:00Z\"", "\"Monday\"", "\"2100-060\""},
    };
    for (const DateCase& c : cases) {
        const std::string json = TimeAnswer::Json(c.instant);
        EXPECT_EQ(Field(json, "currentDateTime"), c.dateTime) << json;
        EXPECT_EQ(Field(json, "dayOfTheWeek"), c.weekday) << json;
        EXPECT_EQ(Field(json, "ordinalDate"), c.ordinal) << json;
    }
}

TEST(TimeAnswerTest, FileTimeCountsTicksSince1601) {
    EXPECT_EQ(Field(TimeAnswer::Json(sys_days{1970y / January / 1}), "currentFileTime"), "116444736000000000");
    // A tick is 100 ns, so 1234567 ns are 12345.67 ticks and 12345 are added. Passing nanoseconds
    // compiles only where system_clock counts that finely, as in libstdc++.
    EXPECT_EQ(Field(TimeAnswer::Json(sys_days{1970y / January / 1} + 1234567ns), "currentFileTime"),
              "116444736000012345");
    // Just before 1970 everything rounds down, to the previous tick, minute and day.
    const std::string before = TimeAnswer::Json(sys_days{1970y / January / 1} - 50ns);
    // -50 ns is half a tick before 1970 and must become tick -1. Integer division, which cuts
    // toward zero, would give 0 and the date 1970-01-01.
    EXPECT_EQ(Field(before, "currentFileTime"), "116444735999999999");
    EXPECT_EQ(Field(before, "currentDateTime"), "\"1969-12-31T23:59Z\"");
    EXPECT_EQ(Field(before, "dayOfTheWeek"), "\"Wednesday\"");
    EXPECT_EQ(Field(before, "ordinalDate"), "\"1969-365\"");
}

TEST(TimeAnswerTest, SystemClockIsNow) {
    const system_clock::time_point before = system_clock::now();
    const system_clock::time_point read = TimeAnswer::SystemClock()();
    // Reading the real time before and after brackets the clock's value, so no tolerance is
    // needed.
    EXPECT_LE(before, read);
    EXPECT_LE(read, system_clock::now());
}

TEST(TimeAnswerTest, DatesOfTheTimeFile) {
    const std::pair<std::string_view, std::optional<sys_days>> cases[] = {
        {"2027-01-01", sys_days{2027y / January / 1}},
        {"2028-02-29", sys_days{2028y / February / 29}},
        {"0001-01-01", sys_days{1y / January / 1}},
        {"2027-02-29", std::nullopt},
        {"2027-13-01", std::nullopt},
        {"2027-00-10", std::nullopt},
        {"2027-1-01", std::nullopt},
        {"2027-01-01T00:00", std::nullopt},
        {"20x7-01-01", std::nullopt},
        {"", std::nullopt},
    };
    // nullopt equals only nullopt, so a refused text must yield no date at all, not a corrected
    // one such as 1 March for 2027-02-29.
    for (const auto& [text, date] : cases) EXPECT_EQ(TimeAnswer::ParseDate(text), date) << text;
}

TEST(TimeAnswerTest, TheFileClockReadsTheFileAtEachCallAndFallsBackToTheSystemClock) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "lifelong-time-file-test";
    // The file name is fixed, so an aborted earlier run may have left the file behind.
    std::filesystem::remove(path);
    // The clock is made once, before the file exists, so the later answers can change only if it
    // reads the file at each call.
    const TimeAnswer::Clock clock = TimeAnswer::FileClock(path.string());
    // Each write replaces the content and closes the file before the clock is asked.
    auto write = [&path](const std::string& text) { std::ofstream(path) << text; };
    auto nearNow = [](system_clock::time_point instant) { return abs(instant - system_clock::now()) < 1min; };

    EXPECT_TRUE(nearNow(clock())) << "no file yet";
    // Here the date ends in a newline and in the next write it does not; both must be accepted and
    // mean midnight UTC.
    write("2027-03-01\n");
    EXPECT_EQ(clock(), sys_days{2027y / March / 1});
    write("2027-03-02");
    EXPECT_EQ(clock(), sys_days{2027y / March / 2});
    write("tomorrow");
    // Text that is no date must bring back the system time, not the last good date, 2027-03-02.
    EXPECT_TRUE(nearNow(clock()));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace lifelong
