// `zentrova simulate` ends every run, also one that the tutorial freezes for good (the game clock
// stands still there), by its frame bound; the climb keeps time with the music at any frame rate.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace zen::test {
namespace {

nlohmann::json Simulate(const std::string& args) {
    const auto exe = std::filesystem::path(ZEN_BINARY_DIR) / "zentrova";
    EXPECT_TRUE(std::filesystem::exists(exe)) << "build the zentrova target first";
    // A run that never ends is cut off (and fails) rather than holding the suite.
    const std::string cmd =
        "timeout 60 " + exe.string() + " simulate --song lofidawn --mode normal --json " + args + " 2>/dev/null";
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
    }
}

}  // namespace
}  // namespace zen::test
