/*
 * Pins down calendar arithmetic on local times: day steps keep the time of day, while elapsed
 * seconds follow the real length of the days crossed.
 */
#include "menu/calendar/local_calendar.hpp"

#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

using Calendar = MenuTest;

TEST_F(Calendar, NextMidnightAndWholeDaysFollowTheLocalCalendar) {
    // A time exactly at midnight still moves on a whole day: 2028-02-28 00:00 gives 02-29, and two
    // days later is 03-01 because 2028 is a leap year.
    struct Case {
        const char* t;
        const char* nextMidnight;
        const char* plusTwoDays;
    } cases[] = {
        {"2026-03-10 10:00:00,000", "2026-03-11 00:00:00,000", "2026-03-12 10:00:00,000"},
        {"2026-12-31 23:59:59,999", "2027-01-01 00:00:00,000", "2027-01-02 23:59:59,999"},
        {"2028-02-28 00:00:00,000", "2028-02-29 00:00:00,000", "2028-03-01 00:00:00,000"},
        {"2026-03-28 21:15:00,000", "2026-03-29 00:00:00,000", "2026-03-30 21:15:00,000"},  // over a 23-hour day
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalCalendar::StartOfNextDay(At(c.t)).ToString(), c.nextMidnight) << c.t;
        EXPECT_EQ(LocalCalendar::AddDays(At(c.t), 2).ToString(), c.plusTwoDays) << c.t;
    }
}

TEST_F(Calendar, ElapsedSecondsCountTheHourADaylightSavingDayGainsOrLoses) {
    // Must come before any At call, since the texts are read as local times in the zone then set.
    SetZone(kBerlin);
    struct Case {
        const char* from;
        const char* to;
        double hours;
    } cases[] = {
        {"2026-03-29 00:00:00,000", "2026-03-30 00:00:00,000", 23},  // spring forward
        {"2026-10-25 00:00:00,000", "2026-10-26 00:00:00,000", 25},  // fall back
        {"2026-06-01 00:00:00,000", "2026-06-02 00:00:00,000", 24},
        {"2026-03-28 12:00:00,000", "2026-03-30 12:00:00,000", 47},
        {"2026-03-30 00:00:00,000", "2026-03-29 00:00:00,000", -23},
    };
    // Noon to noon over the spring change is 12 + 23 + 12 = 47 hours; a target earlier than the
    // start gives a negative result.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LocalCalendar::SecondsBetween(At(c.from), At(c.to)), c.hours * 3600) << c.from << " -> " << c.to;
}

}  // namespace
}  // namespace zen::test
