#pragma once
// A local wall-clock date-time to the millisecond, with the one text form used for stored times and
// catalogue columns: "yyyy-MM-dd HH:mm:ss,fff" (e.g. "2026-12-23 15:04:05,120").
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct DateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;

    /// The current local time of the game's wall clock (WallClock).
    static DateTime Now();
    /// Local time of a Unix time stamp in milliseconds.
    static DateTime FromUnixMillisLocal(std::int64_t millis);
    /// Exactly "yyyy-MM-dd HH:mm:ss,fff" with a valid calendar date; anything else is none.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToString() const;
    /// "yyyy-MM-dd HH:mm:ss" (the form scripts and the command line use), milliseconds zero.
    static std::optional<DateTime> ParseSeconds(std::string_view text);
    std::string ToSecondsString() const;

    /// Days since 0001-01-01 (proleptic Gregorian), for day differences.
    std::int64_t DayNumber() const;
    /// Milliseconds since 0001-01-01 00:00:00 of this wall-clock reading (no time zone involved).
    std::int64_t TotalMilliseconds() const;
    static DateTime FromTotalMilliseconds(std::int64_t ms);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace zen
