// The shared window loop: the game clock follows the real time that passed whatever a frame costs
// (the sound card runs on real time, so the two agree), frames are paced to the target rate, and
// the report counts the presented-frame intervals above 20 ms and the tap latencies.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/runtime.hpp"
#include "app/window_run_loop.hpp"
#include "platform/core/monotonic_clock.hpp"
#include "platform/core/time.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::test {
namespace {

TEST(WindowRunLoop, GameClockFollowsRealTimeAndTheReportCountsSlowFrames) {
    testing::TempFolder data("zen-loop-");
    app::RuntimeOptions o;
    o.headless = true;
    o.render = true;  // the software frame: a render host that paces like a window
    o.width = 54;
    o.height = 96;
    o.dataDir = data.path().string();
    app::GlobalOptions global;
    app::Runtime rt(o, global);
    std::string error;
    ASSERT_TRUE(rt.Start(&error)) << error;

    app::WindowRunLoop loop(rt);
    int frames = 0;
    double firstDt = -1;
    float stepped = 0;
    loop.beforeFrame = [&](float dt) {
        if (firstDt < 0) firstDt = dt;
        stepped += dt;
        // Every tenth frame is slow (40 ms of work): the clock must take it in, not drop it.
        if (frames % 10 == 4) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    };
    const double start = MonotonicClock::Now();
    const double game0 = Time::unscaledTimeAsDouble();
    loop.afterFrame = [&] {
        if (frames == 5) loop.TapShown(loop.lastPresentedAt() - 0.010);
        return ++frames < 40;
    };
    loop.Run();
    const double real = MonotonicClock::Now() - start;
    const double game = Time::unscaledTimeAsDouble() - game0;
    // The game ran exactly the real time from the loop's start to the start of its last frame.
    ASSERT_FALSE(loop.workMs().empty());
    const double lastFrameStart = loop.lastPresentedAt() - loop.workMs().back() / 1000.0;
    EXPECT_NEAR(game, lastFrameStart - start, 0.005);
    EXPECT_LE(firstDt, 1.0 / 60 + 0.05);
    EXPECT_NEAR(stepped, game, 1e-3);
    // 40 frames at 60 per second with four 40 ms frames take well over 40 × 1/60 s.
    EXPECT_GT(real, 0.7);
    ASSERT_EQ(loop.intervalMs().size(), 39u);
    ASSERT_EQ(loop.tapLatencyMs().size(), 1u);
    EXPECT_NEAR(loop.tapLatencyMs()[0], 10.0, 0.01);
    const auto report = loop.Report();
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].rfind("Frame time: median", 0), 0u);
    // The four slow frames (and nothing else on a quiet machine) stand out.
    EXPECT_NE(report[1].find("above 20 ms over 39 intervals"), std::string::npos) << report[1];
    int above = 0;
    for (double ms : loop.intervalMs()) above += ms > 20.0;
    EXPECT_GE(above, 4);
    EXPECT_NE(report[1].find(std::to_string(above) + " above 20 ms"), std::string::npos) << report[1];
    EXPECT_EQ(report[2], "Tap to picture: median 10.00 ms, p99 10.00 ms over 1 taps");
}

}  // namespace
}  // namespace zen::test
