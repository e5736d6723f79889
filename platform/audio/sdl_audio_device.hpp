#pragma once
// The sound card through SDL: 48 kHz float stereo, filled by the mixer on SDL's audio thread.
// The speaker position comes from the callback times filtered into a steady clock, never going back.
#include <cstdint>
#include <mutex>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/speaker_clock.hpp"

namespace zen {

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(int bufferFrames = 480, double extraLatencyMs = 0);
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
    // Fed by the audio thread at each callback, read by the frame.
    std::mutex clockMutex_;
    SpeakerClock clock_{480, 48000.0};
    double speaker_ = 0;
    double latency_ = 0;
};

}  // namespace zen
