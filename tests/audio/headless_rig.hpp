#pragma once
// A mixer on the headless device driven by a hand-run frame clock, in the order the engine uses:
// device frame start, game code, clock loop, pull.
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/headless_audio_device.hpp"

namespace zen::test {

struct HeadlessRig {
    explicit HeadlessRig(AudioOptions options = {}) : mixer(options.sampleRate), device(options) {
        options.headless = true;
        device.Open(mixer);
    }
    ~HeadlessRig() { device.Close(); }

    MixerClock clock() const { return MixerClock{gameTime, timeScale, device.speakerFrame()}; }

    /// One frame of `dt` unscaled seconds; `game` runs where components would.
    void Step(double dt, const std::function<void()>& game = {}) {
        gameTime += dt * timeScale;
        device.BeginFrame(dt);
        if (game) game();
        mixer.Tick(clock(), dt);
        device.Pump();
    }

    AudioMixer mixer;
    HeadlessAudioDevice device;
    double gameTime = 0;
    double timeScale = 1;
};

/// Mono clip of `seconds` with a sine of `hz` at `amplitude`.
inline std::shared_ptr<AudioClip> SineClip(double seconds, double hz, int rate = 44100, float amplitude = 0.5f) {
    std::vector<float> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    }
    return AudioClip::FromSamples("sine", rate, 1, std::move(s));
}

/// Mono clip of silence with a single-sample click every `every` seconds, starting at `every`.
inline std::shared_ptr<AudioClip> ClickClip(double seconds, double every, int rate = 44100) {
    std::vector<float> s(std::size_t(seconds * rate), 0.f);
    for (double t = every; t < seconds - 0.01; t += every) s[std::size_t(std::llround(t * rate))] = 1.f;
    return AudioClip::FromSamples("clicks", rate, 1, std::move(s));
}

}  // namespace zen::test
