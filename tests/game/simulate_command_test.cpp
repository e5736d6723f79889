// `zentrova simulate` ends every run, also one that the tutorial freezes for good (the game clock
// stands still there), by its frame bound; the climb keeps time with the music at any frame rate.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zen::test {
namespace {

nlohmann::json Simulate(const std::string& args, const std::string& mode = "normal") {
    const auto exe = std::filesystem::path(ZEN_BINARY_DIR) / "zentrova";
    EXPECT_TRUE(std::filesystem::exists(exe)) << "build the zentrova target first";
    // A run that never ends is cut off (and fails) rather than holding the suite.
    const std::string cmd =
        "timeout 60 " + exe.string() + " simulate --song lofidawn --mode " + mode + " --json " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    EXPECT_EQ(pclose(p), 0) << cmd;
    return nlohmann::json::parse(out, nullptr, false);
}

TEST(SimulateCommand, RunsEndByFramesWhenTheGameClockStops) {
    struct Case {
        const char* args;
        const char* ended;
        long long frames;
    } cases[] = {
        // Frozen at the first tutorial pause, nobody taps: 2 s of frames at 60 fps.
        {"--tutorial fresh --player none --max-seconds 2", "maxSeconds", -1},
        {"--tutorial fresh --player none --max-seconds 6", "maxFrames", 360},
        {"--tutorial fresh --player taps:30 --max-frames 500", "maxFrames", 500},
        // An untapped run ends at its results.
        {"--player none", "results", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const nlohmann::json d = Simulate(c.args);
        ASSERT_TRUE(d.is_object());
        EXPECT_EQ(d.value("ended", ""), c.ended);
        if (c.frames >= 0) EXPECT_EQ(d.value("frames", -1LL), c.frames);
    }
}

// Frame rates that do not divide the physics step rate used to leave the bodies up to a step behind
// the clock (and the climb correction then overshot): the heard beat and the climb must agree within
// 1 ms at every rate, and the same player must score the same.
TEST(SimulateCommand, ClimbKeepsTimeWithTheMusicAtEveryFrameRate) {
    long long score = -1;
    for (int fps : {30, 60, 90, 120, 144, 165, 240, 360, 500}) {
        SCOPED_TRACE(fps);
        const nlohmann::json d = Simulate("--player perfect --max-seconds 40 --fps " + std::to_string(fps));
        ASSERT_TRUE(d.is_object());
        EXPECT_LE(d.value("syncErrorMsMax", 1e9), 1.0);
        EXPECT_GE(d.value("countPerfect", 0), 20);
        if (score < 0) score = d.value("score", -1LL);
        EXPECT_EQ(d.value("score", -2LL), score);
        // The perfect player's taps carry their instants: each dash is judged at its perfect height.
        for (const auto& j : d["jumps"])
            if (!j.value("fever", false)) EXPECT_NEAR(j.value("y", 0.0), j.value("yPerfect", 1e9), 0.01);
    }
}

// At 30 fps a dash taken between frames can cross the middle layout's dead column and land on the
// far wall within one frame, after touching its tile: the crossing is safe, as at 60 fps, and the
// perfect player's whole run scores the same at both rates.
TEST(SimulateCommand, MiddleCrossingsSurviveAtLowFrameRates) {
    const nlohmann::json a = Simulate("--player perfect --fps 30 --max-seconds 400", "both");
    const nlohmann::json b = Simulate("--player perfect --fps 60 --max-seconds 400", "both");
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_GE(a.value("levelSongMiddle", 0), 1);
    EXPECT_EQ(a.value("score", -1), b.value("score", -2));
    EXPECT_EQ(a.value("countPerfect", -1), b.value("countPerfect", -2));
}

// Taps placed between frames are judged at the character's height at their instant, not at the
// frame's: the judged heights of the same taps lie on one climb line at every frame rate.
TEST(SimulateCommand, TapsBetweenFramesAreJudgedAtTheirInstant) {
    const std::vector<double> taps = {4.9571, 6.4213, 7.8852};
    std::string arg = "--max-seconds 9 --player taps:";
    for (double t : taps) arg += std::to_string(t) + ",";
    arg.pop_back();
    struct Point {
        int fps;
        double t, y;
    };
    std::vector<Point> points;
    for (int fps : {30, 60, 90, 120, 144, 165, 240, 360, 500}) {
        SCOPED_TRACE(fps);
        const nlohmann::json d = Simulate(arg + " --fps " + std::to_string(fps));
        ASSERT_TRUE(d.is_object());
        ASSERT_EQ(d["jumps"].size(), taps.size());
        for (std::size_t i = 0; i < taps.size(); ++i) {
            EXPECT_NEAR(d["jumps"][i].value("t", 0.0), taps[i], 1e-4);
            points.push_back({fps, taps[i], d["jumps"][i].value("y", 0.0)});
        }
    }
    // The climb is a straight line in time (each rate starts its run at its own first frame, so
    // each has its own line, all of the same slope): taken about each rate's mean, every judged
    // height must sit on the common slope.
    std::map<int, std::pair<double, double>> mean;
    for (const Point& p : points) {
        mean[p.fps].first += p.t / static_cast<double>(taps.size());
        mean[p.fps].second += p.y / static_cast<double>(taps.size());
    }
    double stt = 0, sty = 0;
    for (const Point& p : points) {
        const double dt = p.t - mean[p.fps].first, dy = p.y - mean[p.fps].second;
        stt += dt * dt;
        sty += dt * dy;
    }
    const double slope = sty / stt;
    EXPECT_GT(slope, 1.0);
    for (const Point& p : points) {
        const double dt = p.t - mean[p.fps].first, dy = p.y - mean[p.fps].second;
        EXPECT_NEAR(dy, slope * dt, 0.01) << p.fps << " fps, tap at " << p.t;
    }
}

}  // namespace
}  // namespace zen::test
