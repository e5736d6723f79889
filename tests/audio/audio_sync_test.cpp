// The music must be heard where the game clock says it is: checked both through the mixer's own
// accounting over a whole long song and, independently, on recorded audio with clicks in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/audio/audio_decoder.hpp"
#include "tests/audio/headless_rig.hpp"

namespace zen::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(AudioSync, TenMinuteSongAtPitchWithSkewedDeviceStaysWithinOneMillisecond) {
    AudioOptions o;
    o.skewPpm = 300;
    o.latencyMs = 20;
    o.jitterMs = 2;
    HeadlessRig rig(o);
    auto clip = SineClip(600.0, 220.0);
    VoiceId v = rig.mixer.CreateVoice();
    rig.mixer.SetClip(v, clip);
    rig.mixer.SetClockLocked(v, true);
    rig.mixer.SetPitch(v, 1.3f, rig.clock());
    rig.Step(kFrame, [&] { rig.mixer.PlayScheduled(v, rig.gameTime + 0.5, rig.clock()); });

    double maxError = 0, lastAudible = 0;
    long measured = 0;
    while (rig.mixer.isPlaying(v) && rig.gameTime < 700) {
        rig.Step(kFrame);
        double audible = 0;
        if (!rig.mixer.audibleTimeUnwrapped(v, rig.device.speakerFrame(), audible)) continue;
        maxError = std::max(maxError, std::fabs(audible - rig.mixer.expectedTime(v)));
        lastAudible = audible;
        ++measured;
    }
    std::printf("10-minute song, pitch 1.3, +300 ppm: max |audible - game clock| = %.4f ms over %ld frames\n",
                maxError * 1e3, measured);
    EXPECT_LT(maxError, 0.001);
    EXPECT_GT(lastAudible, 599.9);
    // The song took its length / pitch of game time after the scheduled start.
    EXPECT_NEAR(rig.gameTime, kFrame + 0.5 + 600.0 / 1.3, 0.1);
}

// What the game does to the clock and the music during one scripted run.
struct Action {
    double at;  // game seconds after the start of the run
    enum { Pause, UnPause, Freeze, Thaw } what;
};

struct ClickCase {
    const char* name;
    float pitch;
    double skewPpm, latencyMs, jitterMs;
    std::vector<Action> script;
};

// Peaks of single-sample clicks after resampling: local maxima above half scale, sub-sample placed.
std::vector<double> FindClicks(const AudioClip& rec) {
    std::vector<double> at;
    const std::int64_t n = rec.samples();
    for (std::int64_t i = 1; i + 1 < n; ++i) {
        float y = rec.Sample(i, 0);
        if (y > 0.3f && y >= rec.Sample(i - 1, 0) && y > rec.Sample(i + 1, 0)) {
            double y0 = rec.Sample(i - 1, 0), y2 = rec.Sample(i + 1, 0);
            double d = y0 - 2 * y + y2;
            at.push_back(double(i) + (d != 0 ? 0.5 * (y0 - y2) / d : 0.0));
            i += 100;
        }
    }
    return at;
}

class RecordedClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(RecordedClicks, LandWhereTheGameClockExpectsThem) {
    const ClickCase& c = GetParam();
    auto wav = std::filesystem::temp_directory_path() / (std::string("zen_clicks_") + c.name + "_" + std::to_string(::getpid()) + ".wav");
    const double every = 0.5, length = 20.0;
    std::vector<std::pair<double, double>> timeline;  // (speaker frame, game-clock clip time) while playing
    {
        AudioOptions o;
        o.skewPpm = c.skewPpm;
        o.latencyMs = c.latencyMs;
        o.jitterMs = c.jitterMs;
        o.recordPath = wav.string();
        HeadlessRig rig(o);
        VoiceId v = rig.mixer.CreateVoice();
        rig.mixer.SetClip(v, ClickClip(length, every));
        rig.mixer.SetClockLocked(v, true);
        rig.mixer.SetPitch(v, c.pitch, rig.clock());
        const double start = 0.3;
        rig.Step(kFrame, [&] { rig.mixer.PlayScheduled(v, rig.gameTime + start, rig.clock()); });
        // The test's own model of the game clock: clip time advances with scaled time while playing.
        double expected = -start * c.pitch;
        bool paused = false;
        std::size_t next = 0;
        double runTime = 0;  // unscaled seconds since the start, drives the script
        while (runTime < length / c.pitch + 8) {
            double scaleBefore = rig.timeScale;
            if (!paused) expected += kFrame * scaleBefore * c.pitch;  // the frame's game time counts
            rig.Step(kFrame, [&] {
                while (next < c.script.size() && c.script[next].at <= runTime) {
                    switch (c.script[next].what) {
                        case Action::Pause: rig.mixer.Pause(v, rig.clock()); paused = true; break;
                        case Action::UnPause: rig.mixer.UnPause(v, rig.clock()); paused = false; break;
                        case Action::Freeze: rig.timeScale = 0; break;
                        case Action::Thaw: rig.timeScale = 1; break;
                    }
                    ++next;
                }
            });
            runTime += kFrame;
            if (!paused && rig.timeScale > 0) {
                timeline.emplace_back(rig.device.speakerFrame(), expected);
            }
        }
    }
    auto rec = AudioDecoder::DecodeFile(wav);
    ASSERT_TRUE(rec);
    std::filesystem::remove(wav);
    std::vector<double> clicks = FindClicks(*rec);
    int expectedClicks = int(std::floor((length - 0.01) / every - 1e-9));
    ASSERT_EQ(int(clicks.size()), expectedClicks) << c.name;
    double maxError = 0;
    for (double at : clicks) {
        auto it = std::upper_bound(timeline.begin(), timeline.end(), at,
                                   [](double f, const auto& p) { return f < p.first; });
        ASSERT_TRUE(it != timeline.begin() && it != timeline.end()) << c.name << " click at frame " << at;
        auto lo = *(it - 1), hi = *it;
        double clock = lo.second + (hi.second - lo.second) * (at - lo.first) / (hi.first - lo.first);
        double nearest = std::round(clock / every) * every;
        if (std::fabs(clock - nearest) > 0.001) ADD_FAILURE() << c.name << ": click at clip " << nearest << " heard at game-clock clip time " << clock;
        maxError = std::max(maxError, std::fabs(clock - nearest));
    }
    std::printf("%s: %zu clicks, max offset from the game clock %.4f ms\n", c.name, clicks.size(), maxError * 1e3);
    EXPECT_LT(maxError, 0.001) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedClicks,
    ::testing::Values(
        ClickCase{"plain", 1.0f, 0, 0, 0, {}},
        ClickCase{"fast_skewed_late_jittery", 1.3f, 300, 20, 2, {}},
        ClickCase{"slow_device_high_pitch", 1.9f, -500, 10, 3, {}},
        // Pause for a revival offer, then a tutorial freeze with the music paused, then a bare
        // frozen clock; every moment sits between clicks so the latency tail holds none.
        ClickCase{"pauses_and_freezes", 1.3f, 300, 20, 2,
                  {{2.4, Action::Pause}, {4.0, Action::UnPause},
                   {5.9, Action::Freeze}, {5.9, Action::Pause}, {7.1, Action::Thaw}, {7.1, Action::UnPause},
                   {9.4, Action::Freeze}, {10.5, Action::Thaw}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zen::test
