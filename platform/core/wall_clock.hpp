#pragma once
// The one wall clock of the game: every date and time of day (first launch, daily resets,
// midnights, countdowns, file stamps) is read here, never from the system directly.
//
// By default it reads the system clock. A scripted run or a test sets it instead: from then on it
// reads the set moment plus the unscaled frame time the engine has run since (the engine ticks it
// once per frame), so a set clock keeps running with the game and stops when the game stops.
// Local times follow the process time zone (TZ). Safe to read from any thread.
#include <cstdint>
#include <optional>

#include "platform/core/date_time.hpp"

namespace zen {

class WallClock {
public:
    /// Milliseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t NowUnixMillis();
    /// The local date-time now.
    static DateTime NowLocal();

    /// Replaces the source with a set clock reading `unixMillis` now.
    static void Set(std::int64_t unixMillis);
    /// Sets the clock to a local date-time; none (clock unchanged) for a time that is not valid.
    static bool SetLocal(const DateTime& local);
    /// Moves the clock on by elapsed time (negative: back). On the system source it first switches
    /// to a set clock at the current time. Across a daylight-saving change the local hour moves by
    /// one more or one less than the elapsed hours.
    static void Advance(std::int64_t millis);
    /// Back to the system clock.
    static void UseSystem();
    static bool isSet();

    /// Called by the engine once per frame with that frame's unscaled seconds.
    static void Tick(double unscaledSeconds);

    /// Unix milliseconds of a local date-time (TZ applies; a time skipped by a daylight-saving
    /// change is read as the moment it would have been on the old offset).
    static std::optional<std::int64_t> LocalToUnixMillis(const DateTime& local);
};

}  // namespace zen
