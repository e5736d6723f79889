// The music must be heard where the game clock says it is: checked both through the mixer's own
// accounting over a whole long song and, independently, on recorded audio with clicks in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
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

// A device whose clock runs off the game clock, steadily or by a sudden skip, must not put breaks
// into the music: steady drift is followed by the rate alone, a skip beyond what the rate can
// close is crossfaded.
struct DriftCase {
    const char* name;
    double skewPpm;
    double skipAt = -1;    // unscaled seconds: the device plays this much more than the game clock
    double skipMs = 0;
    int realigns = 0;      // what only a realign can close
};

class DriftingDevice : public ::testing::TestWithParam<DriftCase> {};

TEST_P(DriftingDevice, MusicHasNoBreaksAndStaysOnTheGameClock) {
    const DriftCase& c = GetParam();
    auto wav = std::filesystem::temp_directory_path() /
               (std::string("zen_drift_") + c.name + "_" + std::to_string(::getpid()) + ".wav");
    // A chord: smooth everywhere, so its steepest step bounds every step of a break-free output.
    const int rate = 44100;
    const double length = 14.0;
    const float pitch = 1.3f;
    const double partials[][2] = {{220.0, 0.25}, {330.0, 0.2}, {554.37, 0.15}};
    std::vector<float> samples(std::size_t(length * rate));
    double steepest = 0;
    for (auto [hz, amp] : partials) steepest += amp * (2 * std::numbers::pi * hz + 20.0) / 48000.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double t = double(i) / rate, y = 0;
        for (auto [hz, amp] : partials) y += amp * std::sin(2 * std::numbers::pi * hz * t);
        // The source fades in and out: its own start and end are no breaks.
        double edge = std::min(1.0, std::min(t, length - t) / 0.05);
        samples[i] = float(y * edge);
    }
    // At the played rate, with the largest rate correction and some room for the resampler.
    const double bound = 1.25 * steepest * pitch * (1 + AudioMixer::kMaxNudge);

    double settledError = 0, worstError = 0;
    std::int64_t realigns = -1;
    {
        AudioOptions o;
        o.skewPpm = c.skewPpm;
        o.latencyMs = 20;
        o.jitterMs = 2;
        o.recordPath = wav.string();
        HeadlessRig rig(o);
        VoiceId v = rig.mixer.CreateVoice();
        rig.mixer.SetClip(v, AudioClip::FromSamples("chord", rate, 1, std::move(samples)));
        rig.mixer.SetClockLocked(v, true);
        rig.mixer.SetPitch(v, pitch, rig.clock());
        rig.Step(kFrame, [&] { rig.mixer.PlayScheduled(v, rig.gameTime + 0.2, rig.clock()); });
        double runTime = kFrame;
        bool skipped = false;
        while (rig.mixer.isPlaying(v)) {
            double deviceDt = kFrame;
            if (!skipped && c.skipAt >= 0 && runTime >= c.skipAt) {
                deviceDt += c.skipMs * 1e-3;
                skipped = true;
            }
            // The game clock takes a frame; the device runs on by its own amount.
            rig.gameTime += kFrame;
            rig.device.BeginFrame(deviceDt);
            rig.mixer.Tick(rig.clock(), kFrame);
            rig.device.Pump();
            runTime += kFrame;
            double audible = 0;
            if (!rig.mixer.audibleTimeUnwrapped(v, rig.device.speakerFrame(), audible)) continue;
            double error = std::fabs(audible - rig.mixer.expectedTime(v)) / pitch;
            worstError = std::max(worstError, error);
            // Settled: a second after the start and after a skip.
            bool settling = runTime < 1 || (skipped && runTime < c.skipAt + 1);
            if (!settling) settledError = std::max(settledError, error);
        }
        realigns = rig.mixer.clockRealigns();
    }
    auto rec = AudioDecoder::DecodeFile(wav);
    ASSERT_TRUE(rec);
    std::filesystem::remove(wav);
    int breaks = 0;
    std::int64_t firstBreak = -1;
    for (std::int64_t i = 1; i < rec->samples(); ++i) {
        if (std::fabs(rec->Sample(i, 0) - rec->Sample(i - 1, 0)) > bound) {
            if (firstBreak < 0) firstBreak = i;
            ++breaks;
        }
    }
    std::printf("%s: %d breaks, largest clock error %.3f ms, settled %.4f ms\n", c.name, breaks, worstError * 1e3,
                settledError * 1e3);
    EXPECT_EQ(breaks, 0) << c.name << ": first at device frame " << firstBreak;
    EXPECT_LT(settledError, 0.001) << c.name;
    EXPECT_EQ(realigns, c.realigns) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriftingDevice,
    ::testing::Values(DriftCase{"slow_2_percent", -20000}, DriftCase{"slow_300ppm", -300}, DriftCase{"exact", 0},
                      DriftCase{"fast_300ppm", 300}, DriftCase{"fast_2_percent", 20000},
                      // Skips the rate cannot close in time (realigned) and one it can (nudged).
                      DriftCase{"skips_40ms", 0, 6.0, 40, 1}, DriftCase{"stalls_a_frame", 300, 6.0, -1000 * kFrame, 1},
                      DriftCase{"skips_3ms", -300, 6.0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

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
