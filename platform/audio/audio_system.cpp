/*
 * Chooses the output device, connects it to the mixer and drives both once per engine frame.
 * OnFrameBegin moves the device's time on first, so clock() gives one speaker position for the
 * whole frame with the headless device. OnAfterUpdate ticks the mixer before pumping the device,
 * so what the tick changes is in place when samples are pulled.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_loader.hpp"
#include "platform/audio/headless_audio_device.hpp"
#include "platform/audio/sdl_audio_device.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace zen {
namespace {
AudioSystem* gCurrent = nullptr;
std::uint64_t gSerial = 0;
}  // namespace

// The serial is incremented before use, so the first system gets 1 and 0 never names a live one.
AudioSystem::AudioSystem(const AudioOptions& options)
    : options_(options), mixer_(options.sampleRate, options.maxVoices), serial_(++gSerial) {
    if (!options_.headless) {
        auto sdl = std::make_unique<SdlAudioDevice>(options_.deviceBufferFrames, options_.latencyMs);
        if (sdl->Open(mixer_)) {
            device_ = std::move(sdl);
        } else {
            LogWarning("No audio device: playing through the headless device instead");
        }
    }
    if (!device_) {
        auto headless = std::make_unique<HeadlessAudioDevice>(options_);
        headless->Open(mixer_);
        device_ = std::move(headless);
        headless_ = true;
        // A recording can be listened to later, so it keeps the better resampler even when fast
        // resampling is requested.
        mixer_.SetFastResampling(options_.fastResampling && options_.recordPath.empty());
    }
    LogInfo("Audio output: " + device_->name() + ", " + std::to_string(mixer_.sampleRate()) + " Hz");
    gCurrent = this;
    if (Engine::Exists()) {
        engine_ = &Engine::Get();
        engine_->AddSubsystem(this);
    }
}

AudioSystem::~AudioSystem() {
    // The engine may be gone or replaced by now; only the one this system joined is asked to drop
    // it.
    if (engine_ && Engine::Exists() && &Engine::Get() == engine_) engine_->RemoveSubsystem(this);
    device_->Close();
    // A system created later may already be current and must stay so.
    if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem* AudioSystem::current() { return gCurrent; }

MixerClock AudioSystem::clock() const {
    return MixerClock{Time::timeAsDouble(), double(Time::timeScale()), device_->speakerFrame()};
}

void AudioSystem::GetSpectrumData(std::span<float> out) const {
    const auto& bins = spectrum_.bins();
    std::size_t n = std::min(out.size(), bins.size());
    std::copy_n(bins.begin(), n, out.begin());
    std::fill(out.begin() + std::ptrdiff_t(n), out.end(), 0.f);
}

void AudioSystem::OnFrameBegin() {
    // Unscaled time keeps the output running while the game's time scale is 0.
    device_->BeginFrame(double(Time::unscaledDeltaTime()));
    AudioLoader::DeliverCompleted();
}

void AudioSystem::OnAfterUpdate() {
    mixer_.Tick(clock(), double(Time::unscaledDeltaTime()));
    device_->Pump();
    if (!options_.spectrum) return;
    // The spectrum of what the speaker plays at this frame, not of what was just rendered ahead.
    mixer_.CopyOutput(std::int64_t(std::floor(device_->speakerFrame())), recent_);
    spectrum_.Analyze(recent_);
}

}  // namespace zen
