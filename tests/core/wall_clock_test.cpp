/*
 * Checks a wall clock that can be set by hand, moved by elapsed time or returned to the system's.
 * A set clock advances with the engine's unscaled frame time, and DateTime::Now reads it. The
 * fixture fixes the time zone for each test, because the conversion between local time and Unix
 * milliseconds depends on it, and afterwards restores both clock and zone.
 */
#include "platform/core/wall_clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"

namespace zen {
namespace {

// Central European time without a zone database: +1, +2 from the last Sunday of March 02:00 to the
// last Sunday of October 03:00.
constexpr const char* kBerlinRule = "CET-1CEST,M3.5.0,M10.5.0/3";

class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string, because the setenv below may invalidate the pointer
        // from getenv. hadTz_ tells an unset variable from an empty one.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz, hadTz_ = true;
        setenv("TZ", kBerlinRule, 1);
        // Makes the C library read the changed TZ.
        tzset();
    }
    void TearDown() override {
        WallClock::UseSystem();
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // Dereferences without a check, so the text must be a valid time.
    static DateTime At(const char* text) { return *DateTime::ParseSeconds(text); }

    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(WallClockTest, SetClockRunsOnWithUnscaledFrameTimeAndDateTimeNowReadsIt) {
    ASSERT_TRUE(WallClock::SetLocal(At("2026-12-31 23:59:59")));
    EXPECT_EQ(DateTime::Now().ToSecondsString(), "2026-12-31 23:59:59");
    Engine engine;
    Time::SetTimeScale(0);  // a frozen game still lives in running time
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);
    EXPECT_EQ(DateTime::Now().ToSecondsString(), "2027-01-01 00:00:00");
    // Compared to the millisecond: sixty float steps of 1/60 s must add up to exactly 1000 ms.
    EXPECT_EQ(WallClock::NowUnixMillis(), *WallClock::LocalToUnixMillis(At("2027-01-01 00:00:00")));
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::isSet());
    EXPECT_NEAR(double(WallClock::NowUnixMillis()), double(std::time(nullptr)) * 1000.0, 5000.0);
}

TEST_F(WallClockTest, AdvanceIsElapsedTimeSoTheLocalHourShiftsAcrossDaylightSaving) {
    struct Case {
        const char* from;
        std::int64_t hours;
        const char* to;
    } cases[] = {
        {"2026-03-28 12:00:00", 24, "2026-03-29 13:00:00"},  // spring forward: a day of 23 hours
        {"2026-10-24 12:00:00", 24, "2026-10-25 11:00:00"},  // fall back: a day of 25 hours
        {"2026-06-01 22:30:00", 2, "2026-06-02 00:30:00"},   // across midnight, no change
        {"2026-06-01 00:30:00", -1, "2026-05-31 23:30:00"},  // back in time
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WallClock::SetLocal(At(c.from)));
        // Hours become milliseconds of elapsed time. In the first case 24 h after 12:00 at UTC+1
        // is 11:00 UTC, which reads 13:00 at UTC+2.
        WallClock::Advance(c.hours * 3600 * 1000);
        EXPECT_EQ(DateTime::Now().ToSecondsString(), c.to) << c.from << " + " << c.hours << "h";
    }
}

TEST_F(WallClockTest, InvalidLocalTimesAreRefusedAndLeaveTheClockAlone) {
    ASSERT_TRUE(WallClock::SetLocal(At("2026-05-05 10:00:00")));
    const auto before = WallClock::NowUnixMillis();
    // 2026 is not a leap year, so 29 February does not exist; in the next line the hour 24 is out
    // of range.
    EXPECT_FALSE(WallClock::SetLocal(DateTime{2026, 2, 29, 10, 0, 0, 0}));
    EXPECT_FALSE(WallClock::SetLocal(DateTime{2026, 1, 1, 24, 0, 0, 0}));
    // Exact equality holds because a set clock moves only with frames or Advance, and neither
    // happens here.
    EXPECT_EQ(WallClock::NowUnixMillis(), before);
    EXPECT_FALSE(DateTime::ParseSeconds("2026-05-05 10:00"));
    EXPECT_FALSE(DateTime::ParseSeconds("2026-05-05 10:00:00,000"));
}

TEST_F(WallClockTest, AdvanceOnTheSystemClockStartsASetClockFromNow) {
    const auto now = WallClock::NowUnixMillis();
    WallClock::Advance(2LL * 24 * 3600 * 1000);
    EXPECT_TRUE(WallClock::isSet());
    // The tolerance of 5 s covers the real time that passes between the first reading and Advance.
    EXPECT_NEAR(double(WallClock::NowUnixMillis() - now), 2.0 * 24 * 3600 * 1000, 5000.0);
}

}  // namespace
}  // namespace zen
