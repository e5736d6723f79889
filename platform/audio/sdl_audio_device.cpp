#include "platform/audio/sdl_audio_device.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/log.hpp"

namespace zen {

SdlAudioDevice::SdlAudioDevice(int bufferFrames, double extraLatencyMs)
    : bufferFrames_(std::clamp(bufferFrames, 64, 8192)), extraLatencyMs_(std::max(0.0, extraLatencyMs)) {}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

std::string SdlAudioDevice::name() const { return "sdl:" + driver_; }

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogWarning(std::string("Audio subsystem unavailable: ") + SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = Uint16(bufferFrames_);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts when the hardware differs, the mixer always sees 48 kHz f32.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        LogWarning(std::string("Audio device could not be opened: ") + SDL_GetError());
        mixer_ = nullptr;
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "?";
    obtainedFrames_ = have.samples > 0 ? have.samples : bufferFrames_;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
    mixer_ = nullptr;
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    int frames = len / int(sizeof(float) * AudioMixer::kChannels);
    self->framesBeforeCallback_.store(self->mixer_->renderedFrames(), std::memory_order_relaxed);
    self->callbackCounter_.store(SDL_GetPerformanceCounter(), std::memory_order_relaxed);
    self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
    self->called_.store(true, std::memory_order_release);
}

void SdlAudioDevice::BeginFrame(double unscaledDt) {
    if (!mixer_) return;
    const double rate = mixer_->sampleRate();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    double predicted = speaker_ + (lastCounter_ ? double(now - lastCounter_) / freq * rate : 0.0);
    lastCounter_ = now;
    if (called_.load(std::memory_order_acquire)) {
        // When SDL asks for a buffer, the one before it has just started to play.
        std::int64_t before = framesBeforeCallback_.load(std::memory_order_relaxed);
        std::uint64_t at = callbackCounter_.load(std::memory_order_relaxed);
        double measured = double(before - obtainedFrames_) - extraLatencyMs_ * 1e-3 * rate +
                          double(now - std::min(now, at)) / freq * rate;
        measured = std::min(measured, double(before));
        // Callback times jitter by a good part of a buffer; follow them slowly.
        predicted += 0.05 * (measured - predicted);
    }
    std::int64_t rendered = mixer_->renderedFrames();
    speaker_ = std::max(0.0, std::clamp(predicted, speaker_, double(std::max<std::int64_t>(rendered, 0))));
    latency_ = double(rendered) - speaker_;
}

}  // namespace zen
