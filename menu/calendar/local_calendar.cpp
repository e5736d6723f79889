#include "menu/calendar/local_calendar.hpp"

#include "platform/core/wall_clock.hpp"

namespace zen {

namespace {
constexpr std::int64_t kDayMillis = 86400000LL;

// A reading that is not a valid local time counts by its wall-clock value alone.
std::int64_t UnixMillis(const DateTime& t) {
    const auto ms = WallClock::LocalToUnixMillis(t);
    return ms ? *ms : t.TotalMilliseconds();
}
}  // namespace

DateTime LocalCalendar::Now() { return WallClock::NowLocal(); }

DateTime LocalCalendar::StartOfNextDay(const DateTime& t) {
    return DateTime::FromTotalMilliseconds((t.DayNumber() + 1) * kDayMillis);
}

DateTime LocalCalendar::AddDays(const DateTime& t, int days) {
    return DateTime::FromTotalMilliseconds(t.TotalMilliseconds() + days * kDayMillis);
}

double LocalCalendar::SecondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(UnixMillis(to) - UnixMillis(from)) / 1000.0;
}

}  // namespace zen
