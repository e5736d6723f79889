/*
 * Answers the time from the system clock or from a microsecond counter, chosen by one flag.
 * Setting stores the counter and then raises the flag; frame ticks and advances add to the
 * counter, and reads floor it to milliseconds. Local date-times are range-checked and converted
 * through mktime before they reach the counter.
 */
#include "platform/core/wall_clock.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace zen {
namespace {

// Microseconds since the epoch of a set clock; only meaningful while gSet is true.
std::atomic<std::int64_t> gMicros{0};
std::atomic<bool> gSet{false};

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Rounds toward negative infinity: -1500 by 1000 gives -2, where plain division gives -1, so
// moments before 1970 round the same way as later ones.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t WallClock::NowUnixMillis() {
    if (gSet.load(std::memory_order_acquire)) return FloorDiv(gMicros.load(std::memory_order_relaxed), 1000);
    return SystemMillis();
}

DateTime WallClock::NowLocal() { return DateTime::FromUnixMillisLocal(NowUnixMillis()); }

void WallClock::Set(std::int64_t unixMillis) {
    // The counter goes first: the release store of the flag pairs with the acquire loads, so a
    // thread that sees the flag also sees this moment.
    gMicros.store(unixMillis * 1000, std::memory_order_relaxed);
    gSet.store(true, std::memory_order_release);
}

bool WallClock::SetLocal(const DateTime& local) {
    const auto ms = LocalToUnixMillis(local);
    if (!ms) return false;
    Set(*ms);
    return true;
}

void WallClock::Advance(std::int64_t millis) {
    if (!gSet.load(std::memory_order_acquire)) Set(SystemMillis());
    gMicros.fetch_add(millis * 1000, std::memory_order_relaxed);
}

void WallClock::UseSystem() { gSet.store(false, std::memory_order_release); }

bool WallClock::isSet() { return gSet.load(std::memory_order_acquire); }

void WallClock::Tick(double unscaledSeconds) {
    // The negated comparison refuses NaN along with zero and negative times.
    if (!gSet.load(std::memory_order_acquire) || !(unscaledSeconds > 0)) return;
    // Microseconds keep the fraction: a frame of 1/60 s adds 16667, where whole milliseconds would
    // drift.
    gMicros.fetch_add(static_cast<std::int64_t>(std::llround(unscaledSeconds * 1e6)), std::memory_order_relaxed);
}

std::optional<std::int64_t> WallClock::LocalToUnixMillis(const DateTime& local) {
    // mktime would normalise bad fields, turning 31 April into 1 May, so they are refused first.
    // The month is tested before DaysInMonth is asked about it.
    if (local.year < 1 || local.month < 1 || local.month > 12 || local.day < 1 ||
        local.day > DateTime::DaysInMonth(local.year, local.month) || local.hour < 0 || local.hour > 23 ||
        local.minute < 0 || local.minute > 59 || local.second < 0 || local.second > 59 || local.millisecond < 0 ||
        local.millisecond > 999)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone decide
    const std::time_t secs = std::mktime(&tm);
    if (secs == static_cast<std::time_t>(-1)) {
        // -1 is also one second before the epoch: accept it only when it reads back as asked.
        std::tm back{};
        const std::time_t minusOne = -1;
        if (!localtime_r(&minusOne, &back) || back.tm_year != local.year - 1900 || back.tm_mon != local.month - 1 ||
            back.tm_mday != local.day || back.tm_hour != local.hour || back.tm_min != local.minute ||
            back.tm_sec != local.second)
            return std::nullopt;
    }
    return static_cast<std::int64_t>(secs) * 1000 + local.millisecond;
}

}  // namespace zen
