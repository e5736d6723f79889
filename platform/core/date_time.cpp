/*
 * Converts wall-clock readings between calendar fields, fixed-width text, and day or millisecond
 * counts from 0001-01-01. Parse checks shape, digits and calendar ranges before it returns a
 * value, while the counting methods take the fields as they are. Both directions of day arithmetic
 * go through DaysFromCivil and its inverse CivilFromDays, which must keep the same day zero.
 */
#include "platform/core/date_time.hpp"

#include "platform/core/wall_clock.hpp"

#include <cstdio>
#include <ctime>

namespace zen {
namespace {

// Accepts plain digits alone, so a sign or a space fails, and leaves out untouched on failure.
bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Days from 0001-01-01 to y-m-d (Howard Hinnant's days_from_civil shifted to year 1).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day at the very end; January and
    // February therefore belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before each month: 0, 31, 61, 92
    // and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The two constants net to -306, the days from March 1 of year 0 to 0001-01-01. For that date
    // doe is 306, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468 - 719162;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365, so a leap day stays in its own year: doe
    // 1460 gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

DateTime DateTime::FromUnixMillisLocal(std::int64_t millis) {
    std::time_t secs = static_cast<std::time_t>(millis / 1000);
    int ms = static_cast<int>(millis % 1000);
    // Division truncates toward zero, so -1 ms splits into 0 s and -1 ms; borrowing a second makes
    // it -1 s and 999 ms.
    if (ms < 0) {
        ms += 1000;
        --secs;
    }
    std::tm tm{};
    localtime_r(&secs, &tm);
    DateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    t.millisecond = ms;
    return t;
}

DateTime DateTime::Now() { return WallClock::NowLocal(); }

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    // yyyy-MM-dd HH:mm:ss,fff  (23 characters)
    if (s.size() != 23 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':' ||
        s[19] != ',')
        return std::nullopt;
    DateTime t;
    if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day) ||
        !Digits(s, 11, 2, t.hour) || !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second) ||
        !Digits(s, 20, 3, t.millisecond))
        return std::nullopt;
    // Digits cannot produce a negative number, so the time fields need just an upper bound.
    // 2023-02-29 fails here because DaysInMonth gives 28.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::optional<DateTime> DateTime::ParseSeconds(std::string_view s) {
    if (s.size() != 19) return std::nullopt;
    return Parse(std::string(s) + ",000");
}

// Relies on a four-digit year, which makes the part before the comma 19 characters long.
std::string DateTime::ToSecondsString() const { return ToString().substr(0, 19); }

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d,%03d", year, month, day, hour, minute,
                  second, millisecond);
    return buf;
}

std::int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::int64_t DateTime::TotalMilliseconds() const {
    // The 64-bit day count comes first, so the multiplications run in 64 bits; an int would
    // overflow after about 25 days.
    return ((DayNumber() * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + millisecond;
}

DateTime DateTime::FromTotalMilliseconds(std::int64_t ms) {
    std::int64_t days = ms / 86400000LL;
    std::int64_t rest = ms % 86400000LL;
    // Rounds down for times before year 1: -1 becomes day -1 with 86399999 ms left, which is
    // 23:59:59,999.
    if (rest < 0) {
        rest += 86400000LL;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

}  // namespace zen
