#include "journal/utc_time.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>

namespace {

struct Case {
  int64_t seconds;
  UtcTime expected;
};

// The calendar's turns: the epoch, the end of a day and of a year, leap days of a leap year and
// of a century year that is one (2000) and one that is not (2100), before the epoch.
const Case cases[] = {
    {0, {1970, 1, 1, 0, 0, 0}},
    {86399, {1970, 1, 1, 23, 59, 59}},
    {951782400, {2000, 2, 29, 0, 0, 0}},
    {1709164800, {2024, 2, 29, 0, 0, 0}},
    {1798761599, {2026, 12, 31, 23, 59, 59}},
    {4107542400, {2100, 3, 1, 0, 0, 0}},
    {-1, {1969, 12, 31, 23, 59, 59}},
};

TEST(UtcTime, FollowsTheCalendar) {
  for (const Case& c : cases) {
    UtcTime t = utcTime(c.seconds);
    EXPECT_EQ((std::array{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::array{c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                          c.expected.minute, c.expected.second}))
        << c.seconds;
  }
}

// Every hour of four years against the C library, which knows the calendar too.
TEST(UtcTime, AgreesWithGmtime) {
  for (int64_t s = 1700000000; s < 1700000000 + 4 * 366 * 86400; s += 3607) {
    std::time_t at = static_cast<std::time_t>(s);
    std::tm tm{};
    gmtime_r(&at, &tm);
    UtcTime t = utcTime(s);
    ASSERT_EQ((std::array{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::array{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec}))
        << s;
  }
}

}  // namespace
