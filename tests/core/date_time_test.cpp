/*
 * Checks that date texts survive a round trip, that parsing refuses other patterns and impossible
 * dates, and that day and millisecond arithmetic follows the calendar.
 */
#include "platform/core/date_time.hpp"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(DateTime, TextRoundTripsToTheMillisecond) {
    const DateTime t{2024, 2, 29, 23, 59, 58, 7};
    EXPECT_EQ(t.ToString(), "2024-02-29 23:59:58,007");
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(DateTime::Parse(now.ToString()), now);
}

TEST(DateTime, RefusesEverythingButTheExactPattern) {
    // 2023 has no 29 February, and the pattern requires a comma before exactly three millisecond
    // digits.
    for (const char* bad : {"", "2024-02-30 10:00:00,000", "2023-02-29 10:00:00,000", "2024-13-01 10:00:00,000",
                            "2024-01-01 24:00:00,000", "2024-01-01 10:60:00,000", "2024-01-01 10:00:00.000",
                            "2024-01-01T10:00:00,000", "2024-1-01 10:00:00,000", " 2024-01-01 10:00:00,000",
                            "2024-01-01 10:00:00,0000", "12/23/2026 3:04:05 PM", "0000-01-01 00:00:00,000"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, DayArithmeticCrossesMonthsAndLeapDays) {
    const DateTime a{2024, 2, 28, 12, 0, 0, 0};
    const DateTime b{2024, 3, 1, 0, 0, 0, 0};
    EXPECT_EQ(b.DayNumber() - a.DayNumber(), 2);
    // Adding 36 hours to noon on 28 February reaches midnight at the start of 1 March, because
    // 2024 has a 29th.
    EXPECT_EQ(DateTime::FromTotalMilliseconds(a.TotalMilliseconds() + 36LL * 3600 * 1000),
              (DateTime{2024, 3, 1, 0, 0, 0, 0}));  // through 29 February
    // Day 0 is 1 January of year 1: the 1969 years before 1970 have 1969 * 365 + 477 leap days =
    // 719162 days.
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0, 0}).DayNumber(), 719162);
}

}  // namespace
}  // namespace zen
