#pragma once
// Local calendar arithmetic for the daily programmes over the game's wall clock. Date-times are
// local wall-clock readings; elapsed time between two of them is measured through the time zone,
// so a daylight-saving day counts its 23 or 25 hours.
#include "platform/core/date_time.hpp"

namespace zen {

class LocalCalendar {
public:
    /// The current local date-time of the game's wall clock.
    static DateTime Now();
    /// 00:00:00,000 of the calendar day after `t`'s day.
    static DateTime StartOfNextDay(const DateTime& t);
    /// The same time of day `days` calendar days later (earlier when negative).
    static DateTime AddDays(const DateTime& t, int days);
    /// Real seconds from `from` to `to` (negative when `to` is earlier), both read in the local zone.
    static double SecondsBetween(const DateTime& from, const DateTime& to);
};

}  // namespace zen
