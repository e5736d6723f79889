// Mixer cost: the music at pitch 1.9 on the band-limited resampler plus eight effect channels
// that never fall silent, rendered in device-sized blocks. core_pct is the share of one core
// that real-time output at 48 kHz would take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_mixer.hpp"

namespace {

std::shared_ptr<zen::AudioClip> Tone(double seconds, int rate, int channels, double hz) {
    std::vector<float> s(std::size_t(seconds * rate) * std::size_t(channels));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = 0.1f * float(std::sin(2 * std::numbers::pi * hz * double(i / std::size_t(channels)) / rate));
    }
    return zen::AudioClip::FromSamples("tone", rate, channels, std::move(s));
}

void MusicAndEffects(benchmark::State& state) {
    const int block = int(state.range(0));
    const int effectRate = int(state.range(1));
    zen::AudioMixer mixer(48000);
    zen::MixerClock clock{};
    auto song = Tone(60, 44100, 2, 220);
    zen::VoiceId music = mixer.CreateVoice();
    mixer.SetClip(music, song);
    mixer.SetClockLocked(music, true);
    mixer.SetLoop(music, true);
    mixer.SetPitch(music, 1.9f, clock);
    mixer.Play(music, clock);
    std::vector<std::shared_ptr<zen::AudioClip>> fx;
    for (int i = 0; i < 8; ++i) {
        fx.push_back(Tone(0.7 + 0.1 * i, effectRate, i % 2 ? 2 : 1, 300 + 50 * i));
        zen::VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, fx.back());
        mixer.SetLoop(v, true);  // busy for the whole run
        mixer.Play(v, clock);
    }
    std::vector<float> out(std::size_t(block) * 2);
    double frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Render(out.data(), block);
        frames += block;
        // The clock loop runs once per 60 Hz frame.
        if (std::fmod(frames, 800.0) < block) {
            clock.gameTime = frames / 48000.0;
            clock.speakerFrame = frames;
            mixer.Tick(clock, 1.0 / 60);
        }
        benchmark::DoNotOptimize(out.data());
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["core_pct"] = spent / (frames / 48000.0) * 100.0;
    state.SetItemsProcessed(std::int64_t(frames));
}

}  // namespace

// Blocks of 512 frames (the SDL device buffer) and of one 60 Hz frame (the headless device);
// effects recorded at 44.1 kHz (rate conversion) and at 48 kHz (straight copy).
BENCHMARK(MusicAndEffects)->Args({512, 44100})->Args({800, 44100})->Args({512, 48000})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
