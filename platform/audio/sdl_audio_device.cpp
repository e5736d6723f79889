/*
 * Plays the mixer's output through an SDL audio device and estimates which frame is being heard.
 * SDL's audio thread runs Callback, which reports the request time to the clock and then lets the
 * mixer fill the buffer. BeginFrame, called from outside that thread, reads the clock and updates
 * the speaker position and latency. The two sides share the clock under clockMutex_.
 */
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
        // Remembered so that Close shuts the subsystem down only if this object started it.
        ownsSubsystem_ = true;
    }
    // Callback dereferences mixer_, so it is set before the device can start calling.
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
    {
        std::lock_guard lock(clockMutex_);
        clock_ = SpeakerClock(obtainedFrames_, double(mixer.sampleRate()));
    }
    speaker_ = 0;
    latency_ = 0;
    // SDL opens a device paused. Starting it last means the first callback meets a clock already
    // set to the obtained buffer size.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        // Once this returns SDL makes no more callbacks, so mixer_ can be cleared below.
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
    // Taken before the lock and the rendering, so neither adds jitter to the request time.
    const double at = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    {
        std::lock_guard lock(self->clockMutex_);
        // Read before Render advances the count, this is the first frame of the buffer being
        // requested. The lock ends before Render, so BeginFrame does not wait for mixing.
        self->clock_.OnRequest(at, self->mixer_->renderedFrames());
    }
    self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::BeginFrame(double unscaledDt) {
    if (!mixer_) return;
    const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    std::optional<double> playing;
    {
        std::lock_guard lock(clockMutex_);
        // Until the device runs steadily the speaker has not started: a primed buffer followed by
        // a pause while the stream connects would read as a device running slow.
        if (speaker_ > 0 || clock_.steady()) playing = clock_.FrameAt(now);
    }
    const double rendered = double(std::max<std::int64_t>(mixer_->renderedFrames(), 0));
    if (playing) {
        // Milliseconds become frames: an extra 10 ms at 48000 Hz moves the heard position back by
        // 480 frames.
        const double heard = *playing - extraLatencyMs_ * 1e-3 * double(mixer_->sampleRate());
        // Never back: a loop correction that lands behind holds the position until time catches up.
        speaker_ = std::clamp(heard, speaker_, std::max(speaker_, rendered));
    }
    // With 4800 frames rendered and the speaker at 3820, the latency is 980 frames. While the
    // clock gives no position, speaker_ holds and this grows with the rendered count.
    latency_ = rendered - speaker_;
}

}  // namespace zen
