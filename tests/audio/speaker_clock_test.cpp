// The speaker clock must follow a device's own period and ride over its jitter and stalls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/audio/speaker_clock.hpp"

namespace zen::test {
namespace {

constexpr double kRate = 48000.0;

struct Device {
    const char* name;
    int frames;
    double periodFactor;  // true period against the nominal one
    double jitterMs;      // each request lands this much early or late at most
    double stallAt;       // seconds; the device stops for stallSeconds there (0: never)
    double stallSeconds;
    double boundMs;       // error allowed once locked
};

// Plays 20 s of requests against frames sampled at 60 Hz; returns the largest error (ms) of the
// frame position once the clock has had `settle` seconds (after the start and after a stall).
double LargestErrorMs(const Device& d, SpeakerClock& clock, double settle = 3.0) {
    const double period = d.frames / kRate * d.periodFactor;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-d.jitterMs * 1e-3, d.jitterMs * 1e-3);
    const double start = 100.0;
    auto requestTime = [&](long k) {
        double t = start + double(k) * period;
        if (d.stallAt > 0 && t >= start + d.stallAt) t += d.stallSeconds;
        return t;
    };
    auto truth = [&](double t) {
        double clean = t - start;
        if (d.stallAt > 0 && clean >= d.stallAt + d.stallSeconds) clean -= d.stallSeconds;
        else if (d.stallAt > 0 && clean >= d.stallAt) clean = d.stallAt;
        return clean / period * d.frames - d.frames;
    };
    long next = 0;
    double nextAt = requestTime(0);
    double worst = 0;
    for (double t = start + 0.001; t < start + 20.0; t += 1.0 / 60.0) {
        while (nextAt <= t) {
            clock.OnRequest(nextAt, next * d.frames);
            ++next;
            nextAt = requestTime(next) + jitter(rng);
        }
        const double since = t - start;
        const bool settled = since > settle && !(d.stallAt > 0 && since > d.stallAt - 0.05 &&
                                                  since < d.stallAt + d.stallSeconds + settle);
        if (!settled) continue;
        auto at = clock.FrameAt(t);
        if (!at) return 1e9;
        worst = std::max(worst, std::fabs(*at - truth(t)) / kRate * 1000.0);
    }
    return worst;
}

TEST(SpeakerClock, FollowsTheDevicesOwnPeriodThroughJitterAndStalls) {
    const Device devices[] = {
        {"steady", 512, 1.0, 0.0, 0, 0, 0.01},
        {"five per cent fast, 1 ms jitter", 512, 0.95, 1.0, 0, 0, 0.3},
        {"1.5 per cent slow, 2 ms jitter", 480, 1.015, 2.0, 0, 0, 0.5},
        {"stalls 300 ms", 512, 1.0, 0.5, 8.0, 0.3, 0.3},
        {"long buffers", 8192, 1.0, 2.0, 0, 0, 1.5},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        SpeakerClock clock(d.frames, kRate);
        const double err = LargestErrorMs(d, clock, d.frames > 4096 ? 10.0 : 3.0);
        std::printf("%-34s largest error %.3f ms, period %.4f ms, restarts %d\n", d.name, err,
                    clock.periodSeconds() * 1000.0, clock.restarts());
        EXPECT_LE(err, d.boundMs);
        const double period = d.frames / kRate * d.periodFactor;
        EXPECT_NEAR(clock.periodSeconds(), period, 5e-4 * period);
        EXPECT_EQ(clock.restarts(), d.stallAt > 0 ? 1 : 0);
    }
}

TEST(SpeakerClock, IsSteadyOnlyAfterRequestsOnTimeAndRestartsAfterAPauseOrAnotherBufferSize) {
    SpeakerClock clock(512, kRate);
    EXPECT_FALSE(clock.FrameAt(1.0));
    clock.OnRequest(1.0, 0);
    ASSERT_TRUE(clock.FrameAt(1.0));
    EXPECT_DOUBLE_EQ(*clock.FrameAt(1.0), -512.0);
    EXPECT_FALSE(clock.steady());
    // Primed, then a two-second pause while the stream comes up: a restart, not yet steady.
    double t = 3.0;
    clock.OnRequest(t, 512);
    EXPECT_EQ(clock.restarts(), 1);
    for (int i = 1; i <= SpeakerClock::kSteadyRequests; ++i) {
        EXPECT_FALSE(clock.steady()) << i;
        clock.OnRequest(t + i * 512 / kRate, 512 + i * 512);
    }
    EXPECT_TRUE(clock.steady());
    t += SpeakerClock::kSteadyRequests * 512 / kRate;
    std::int64_t first = 512 + SpeakerClock::kSteadyRequests * 512;
    clock.OnRequest(t + 512 / kRate, first + 256);  // a short buffer in between
    EXPECT_EQ(clock.restarts(), 2);
    EXPECT_FALSE(clock.steady());
    EXPECT_DOUBLE_EQ(*clock.FrameAt(t + 512 / kRate), double(first + 256 - 512));
}

}  // namespace
}  // namespace zen::test
