#include "menu/calendar/local_calendar.hpp"

#include <ctime>

namespace zen {

namespace {
std::function<DateTime()>& Source() {
    static std::function<DateTime()> source;
    return source;
}

// Seconds since the epoch of a local wall-clock reading. A reading inside the hour skipped by a
// daylight-saving change lands after it; one inside the repeated hour takes the earlier pass.
double LocalSeconds(const DateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    const std::time_t s = std::mktime(&tm);
    return static_cast<double>(s) + t.millisecond / 1000.0;
}
}  // namespace

DateTime LocalCalendar::Now() { return Source() ? Source()() : DateTime::Now(); }

void LocalCalendar::SetSource(std::function<DateTime()> source) { Source() = std::move(source); }

DateTime LocalCalendar::StartOfNextDay(const DateTime& t) {
    DateTime midnight = DateTime::FromTotalMilliseconds((t.DayNumber() + 1) * 86400000LL);
    return midnight;
}

DateTime LocalCalendar::AddDays(const DateTime& t, int days) {
    return DateTime::FromTotalMilliseconds(t.TotalMilliseconds() + days * 86400000LL);
}

double LocalCalendar::SecondsBetween(const DateTime& from, const DateTime& to) {
    return LocalSeconds(to) - LocalSeconds(from);
}

}  // namespace zen
