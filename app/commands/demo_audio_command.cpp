// `zentrova demo audio`: a short generated tone sequence played at pitch 1.3 through the headless
// audio device and recorded, to hear the mixer, the resampler and the device recording at work.
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/command_registry.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace {

struct DemoAudioOptions {
    std::string out = "demo_audio.wav";
    float pitch = 1.3f;
    double skewPpm = 0;
};

// A long A (440 Hz) that dominates, then a quick rising arpeggio; 44.1 kHz mono so the mixer
// has to convert the rate as well as the pitch. Every note fades in and out over 5 ms.
std::shared_ptr<zen::AudioClip> ToneSequence() {
    const int rate = 44100;
    const std::vector<std::pair<double, double>> notes{{440.0, 1.2}, {554.37, 0.2}, {659.25, 0.2}, {880.0, 0.4}};
    std::vector<float> samples;
    for (auto [hz, seconds] : notes) {
        const auto n = std::size_t(seconds * rate);
        const double fade = 0.005 * rate;
        for (std::size_t i = 0; i < n; ++i) {
            double env = std::min({1.0, double(i) / fade, double(n - i) / fade});
            samples.push_back(float(0.5 * env * std::sin(2 * std::numbers::pi * hz * double(i) / rate)));
        }
    }
    return zen::AudioClip::FromSamples("tone_sequence", rate, 1, std::move(samples));
}

int RunDemoAudio(const DemoAudioOptions& o) {
    zen::Engine engine;
    zen::AudioOptions audio;
    audio.headless = true;
    audio.recordPath = o.out;
    audio.skewPpm = o.skewPpm;
    int frames = 0;
    double heard = 0;
    {
        zen::AudioSystem system(audio);
        auto* source = zen::GameObject::Create("Speaker")->AddComponent<zen::AudioSource>();
        auto clip = ToneSequence();
        source->SetClip(clip);
        source->SetPitch(o.pitch);
        source->SetSyncToGameClock(true);
        source->Play();
        const float dt = 1.f / 60.f;
        // Until the sequence has ended, then a few frames so the last note's tail is heard.
        while (source->isPlaying() && frames < 60 * 60) {
            engine.Step(dt);
            ++frames;
        }
        for (int i = 0; i < 6; ++i, ++frames) engine.Step(dt);
        heard = clip->length() / o.pitch;
        engine.DestroyAll();
    }
    std::printf("{\"out\": \"%s\", \"pitch\": %.3f, \"frames\": %d, \"sequence_seconds\": %.4f}\n", o.out.c_str(),
                o.pitch, frames, heard);
    return 0;
}

zen::app::CommandRegistration reg(
    "demo audio", "Play a generated tone sequence at pitch 1.3 through the headless device into a WAV file",
    [](CLI::App& cmd, zen::app::GlobalOptions&) {
        auto o = std::make_shared<DemoAudioOptions>();
        cmd.add_option("--out", o->out, "WAV file to record to")->capture_default_str();
        cmd.add_option("--pitch", o->pitch, "Playback rate")->capture_default_str()->check(CLI::Range(0.05, 8.0));
        cmd.add_option("--audio-skew", o->skewPpm, "Device clock skew in parts per million");
        return [o] { return RunDemoAudio(*o); };
    });

}  // namespace
