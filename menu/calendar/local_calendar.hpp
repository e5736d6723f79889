#pragma once
// Local calendar arithmetic for the daily programmes, and the one place where they read the wall
// clock. Date-times are local wall-clock readings; elapsed time between two of them is measured
// through the time zone, so a daylight-saving day counts its 23 or 25 hours.
#include <functional>

#include "platform/storage/date_time.hpp"

namespace zen {

class LocalCalendar {
public:
    /// The current local date-time (from the source set for tests and scripted runs, if any).
    static DateTime Now();
    /// Replaces where Now() reads from; an empty function restores the system clock.
    static void SetSource(std::function<DateTime()> source);

    /// 00:00:00,000 of the calendar day after `t`'s day.
    static DateTime StartOfNextDay(const DateTime& t);
    /// The same time of day `days` calendar days later (earlier when negative).
    static DateTime AddDays(const DateTime& t, int days);
    /// Real seconds from `from` to `to` (negative when `to` is earlier), both read in the local zone.
    static double SecondsBetween(const DateTime& from, const DateTime& to);
};

}  // namespace zen
