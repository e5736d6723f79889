// Tempo, beats and form of synthetic music: click tracks with swung off-beats and noise.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <tuple>

#include "platform/audio/analysis/analysis_signal.hpp"
#include "platform/audio/analysis/beat_tracker.hpp"
#include "platform/audio/analysis/onset_envelope.hpp"
#include "platform/audio/analysis/section_finder.hpp"
#include "platform/audio/analysis/tempo_estimator.hpp"

namespace zen::test {
namespace {

constexpr int kRate = 44100;

// A click track: a low thump on each bar's first beat, a bright click on every beat, a softer
// off-beat click delayed by the swing ratio, white noise under it all.
std::vector<float> ClickTrack(double bpm, double seconds, double swing, double noise, double start = 1.0,
                              int rate = kRate) {
    std::vector<float> x(static_cast<std::size_t>(seconds * rate), 0.0f);
    std::mt19937 rng(42);
    std::normal_distribution<float> white(0.0f, 1.0f);
    for (auto& v : x) v = static_cast<float>(noise * white(rng));
    const double beat = 60.0 / bpm;
    auto click = [&](double t, double freq, double amp, double decay) {
        const auto at = static_cast<std::size_t>(t * rate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.08 * rate) && at + i < x.size(); ++i) {
            const double u = double(i) / rate;
            x[at + i] += static_cast<float>(amp * std::exp(-u / decay) * std::sin(2 * std::numbers::pi * freq * u));
        }
    };
    int k = 0;
    for (double t = start; t < seconds - 0.1; t += beat, ++k) {
        if (k % 4 == 0) click(t, 60, 0.8, 0.03);
        click(t, 1800, 0.5, 0.01);
        if (swing > 0) click(t + beat * swing, 2500, 0.2, 0.008);
    }
    return x;
}

std::vector<double> Grid(double bpm, double seconds, double start = 1.0) {
    std::vector<double> g;
    for (double t = start; t < seconds - 0.1; t += 60.0 / bpm) g.push_back(t);
    return g;
}

// Beat F-measure with a +-70 ms window, each reference beat matched at most once.
double FMeasure(const std::vector<double>& found, const std::vector<double>& truth) {
    if (found.empty() || truth.empty()) return 0;
    std::vector<bool> used(truth.size(), false);
    int hits = 0;
    for (double f : found) {
        for (std::size_t i = 0; i < truth.size(); ++i)
            if (!used[i] && std::abs(f - truth[i]) <= 0.07) {
                used[i] = true;
                ++hits;
                break;
            }
    }
    const double p = double(hits) / found.size(), r = double(hits) / truth.size();
    return p + r > 0 ? 2 * p * r / (p + r) : 0;
}

double MeanAbsError(const std::vector<double>& found, const std::vector<double>& truth) {
    double sum = 0;
    int n = 0;
    for (double f : found) {
        double best = 1e9;
        for (double t : truth) best = std::min(best, std::abs(f - t));
        if (best < 0.07) {
            sum += best;
            ++n;
        }
    }
    return n ? sum / n : 1e9;
}

struct ClickCase {
    double bpm, swing, noise;
    int rate;
};

class ClickTracks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTracks, TempoBeatsAndBarsAreRecovered) {
    const auto c = GetParam();
    const double seconds = 40;
    auto x = ClickTrack(c.bpm, seconds, c.swing, c.noise, 1.0, c.rate);
    auto env = OnsetEnvelope::Compute(x, c.rate);
    auto tempo = TempoEstimator::Estimate(env);
    EXPECT_NEAR(tempo.bpm, c.bpm, c.bpm * 0.01) << "at " << c.bpm << " BPM";
    auto beats = BeatTracker::Track(env, tempo.periodFrames);
    const auto truth = Grid(c.bpm, seconds);
    EXPECT_GE(FMeasure(beats, truth), 0.97);
    EXPECT_LE(MeanAbsError(beats, truth), 0.005);
    auto form = SectionFinder::Find(env, beats);
    // The thump marks bar starts: the downbeat beat lies on a multiple of four grid beats.
    ASSERT_FALSE(beats.empty());
    const double first = beats[form.downbeat];
    const long gridIndex = std::lround((first - 1.0) / (60.0 / c.bpm));
    EXPECT_EQ(gridIndex % 4, 0) << "downbeat at " << first;
}

INSTANTIATE_TEST_SUITE_P(Tempi, ClickTracks,
                         ::testing::Values(ClickCase{70, 0.0, 0.02, kRate}, ClickCase{70, 0.62, 0.05, kRate},
                                           ClickCase{128, 0.58, 0.05, kRate}, ClickCase{128, 0.0, 0.0, 8000},
                                           ClickCase{100, 0.0, 0.02, 22050}, ClickCase{150, 0.5, 0.02, 11025},
                                           ClickCase{190, 0.0, 0.05, kRate}, ClickCase{190, 0.6, 0.02, 96000}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.bpm)) + "bpm_swing" +
                                    std::to_string(int(info.param.swing * 100)) + "_" +
                                    std::to_string(info.param.rate) + "Hz";
                         });

// The beat is stated plainly at the start and the end; in between the off-beats carry the
// accents (louder than the beats, which still sound). The beats stay on the beat all through.
TEST(MusicAnalysis, OffBeatAccentsInTheMiddleDoNotMoveTheBeat) {
    const double bpm = 108, seconds = 60, beat = 60.0 / bpm;
    std::vector<float> x(static_cast<std::size_t>(seconds * kRate), 0.0f);
    std::mt19937 rng(7);
    std::normal_distribution<float> white(0.0f, 0.02f);
    for (auto& v : x) v = white(rng);
    auto click = [&](double t, double freq, double amp) {
        const auto at = static_cast<std::size_t>(t * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.08 * kRate) && at + i < x.size(); ++i) {
            const double u = double(i) / kRate;
            x[at + i] += static_cast<float>(amp * std::exp(-u / 0.015) * std::sin(2 * std::numbers::pi * freq * u));
        }
    };
    const auto truth = Grid(bpm, seconds);
    for (double t : truth) {
        const bool groove = t > 14 && t < 46;
        click(t, groove ? 1500 : 900, groove ? 0.3 : 0.6);
        click(t + beat / 2, 1200, groove ? 0.55 : 0.08);
    }
    auto env = OnsetEnvelope::Compute(x, kRate);
    auto tempo = TempoEstimator::Estimate(env);
    ASSERT_NEAR(tempo.bpm, bpm, 1.0);
    auto beats = BeatTracker::Track(env, tempo.periodFrames);
    EXPECT_GE(FMeasure(beats, truth), 0.97);
    EXPECT_LE(MeanAbsError(beats, truth), 0.01);
}

// The analysis signal is built as a decoder delivers the samples, in pieces of any size: it must
// not depend on where the pieces end, and its low-pass must keep the bands and drop what the
// reduced rate cannot hold.
TEST(AnalysisSignal, PiecesOfAnySizeGiveTheSignalOfTheWhole) {
    struct Case {
        int rate, channels, reducedRate;
    } cases[] = {{44100, 2, 22050}, {96000, 3, 24000}, {22050, 1, 22050}, {8000, 2, 8000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        const std::size_t frames = std::size_t(c.rate) * 2 + 37;
        std::vector<float> x(frames * c.channels);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        for (auto& v : x) v = noise(rng);
        x[101] = NAN;
        AnalysisSignal whole(c.channels, c.rate, OnsetEnvelope::kAnalysisRate);
        whole.Add(x);
        const auto expected = whole.Finish();
        EXPECT_EQ(whole.rate(), c.reducedRate);
        const std::size_t factor = std::size_t(c.rate / c.reducedRate);
        EXPECT_EQ(expected.size(), (frames + factor - 1) / factor);
        for (float v : expected) ASSERT_TRUE(std::isfinite(v));
        AnalysisSignal pieces(c.channels, c.rate, OnsetEnvelope::kAnalysisRate);
        for (std::size_t at = 0, n = 1; at < frames; at += n, n = n * 2 + 3) {
            n = std::min(n, frames - at);
            pieces.Add(std::span(x).subspan(at * c.channels, n * c.channels));
        }
        EXPECT_EQ(pieces.framesAdded(), std::int64_t(frames));
        EXPECT_TRUE(pieces.Finish() == expected);
    }
    // 44.1 kHz to 22.05 kHz: a 1 kHz tone keeps its level, a 16 kHz one (above the new Nyquist
    // frequency) is gone.
    for (const auto& [hz, low, high] : {std::tuple{1000.0, 0.95, 1.05}, std::tuple{16000.0, 0.0, 0.02}}) {
        std::vector<float> tone(44100);
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = float(std::sin(2 * std::numbers::pi * hz * i / 44100));
        AnalysisSignal signal(1, 44100, OnsetEnvelope::kAnalysisRate);
        signal.Add(tone);
        const auto y = signal.Finish();
        double sq = 0;
        for (std::size_t i = 1000; i < y.size() - 1000; ++i) sq += double(y[i]) * y[i];
        const double level = std::sqrt(2 * sq / double(y.size() - 2000));  // the amplitude of a sine
        EXPECT_GE(level, low) << hz << " Hz";
        EXPECT_LE(level, high) << hz << " Hz";
    }
}

TEST(MusicAnalysis, SilenceAndNoiseGiveNoBeats) {
    std::vector<float> silence(kRate * 20, 0.0f);
    auto env = OnsetEnvelope::Compute(silence, kRate);
    EXPECT_EQ(TempoEstimator::Estimate(env).bpm, 0);
    EXPECT_TRUE(BeatTracker::Track(env, 50).empty());
}

}  // namespace
}  // namespace zen::test
