// Per-frame spectrum refresh: the newest 2048 samples of the output's first channel fetched from
// the mixer, windowed and transformed into 1024 magnitudes.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/spectrum_analyzer.hpp"

namespace {

// Renders 4096 frames of a looping clip once, then times only the copy of the newest window and
// its analysis.
void SpectrumRefresh(benchmark::State& state) {
    zen::AudioMixer mixer(48000);
    std::vector<float> s(48000);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.05f * float(i)) + 0.1f * std::sin(0.71f * float(i));
    zen::VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, zen::AudioClip::FromSamples("mix", 48000, 1, std::move(s)));
    mixer.SetLoop(v, true);
    mixer.Play(v, zen::MixerClock{});
    std::vector<float> out(4096 * 2);
    // The 4096 rendered frames are more than the 2048-sample window, so the copy reads sound
    // rather than silence. Nothing renders inside the loop, so each pass analyses the same stretch
    // of output.
    mixer.Render(out.data(), 4096);
    zen::SpectrumAnalyzer analyzer;
    std::array<float, zen::SpectrumAnalyzer::kWindow> recent{};
    for (auto _ : state) {
        mixer.CopyOutput(mixer.renderedFrames(), recent);
        analyzer.Analyze(recent);
        benchmark::DoNotOptimize(analyzer.bins().data());
    }
}

}  // namespace

BENCHMARK(SpectrumRefresh)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
