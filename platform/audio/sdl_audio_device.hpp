#pragma once
// The sound card through SDL: 48 kHz float stereo, filled by the mixer on SDL's audio thread.
// The speaker position is estimated from the callback times and smoothed, never going back.
#include <atomic>
#include <cstdint>

#include "platform/audio/audio_device.hpp"

namespace zen {

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(int bufferFrames = 512, double extraLatencyMs = 0);
    ~SdlAudioDevice() override;

    bool Open(AudioMixer& mixer) override;
    void Close() override;
    void BeginFrame(double unscaledDt) override;
    double speakerFrame() const override { return speaker_; }
    double latencyFrames() const override { return latency_; }
    std::string name() const override;

private:
    static void Callback(void* user, std::uint8_t* stream, int len);

    int bufferFrames_;
    double extraLatencyMs_;
    AudioMixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    int obtainedFrames_ = 0;
    std::string driver_;
    // Written by the audio thread: frames handed to SDL before the latest callback, and when.
    std::atomic<std::int64_t> framesBeforeCallback_{0};
    std::atomic<std::uint64_t> callbackCounter_{0};
    std::atomic<bool> called_{false};
    double speaker_ = 0;
    double latency_ = 0;
    std::uint64_t lastCounter_ = 0;
};

}  // namespace zen
