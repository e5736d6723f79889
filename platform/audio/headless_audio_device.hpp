#pragma once
// Simulated output pulled by the frame clock: each frame takes exactly the samples of that
// frame's unscaled time (fractions carry over), optionally through a skewed device clock, a
// queue of fixed latency and random jitter in how much is pulled. It can record everything it
// plays to a WAV file, so runs repeat and can be listened to.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_options.hpp"
#include "platform/audio/wav_recorder.hpp"

namespace zen {

class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(const AudioOptions& options);
    ~HeadlessAudioDevice() override;

    bool Open(AudioMixer& mixer) override;
    void Close() override;
    void BeginFrame(double unscaledDt) override;
    void Pump() override;
    double speakerFrame() const override { return speaker_; }
    double latencyFrames() const override { return double(written_) - speaker_; }
    /// The simulated queue between the pull and the speaker (the jitter counts as the buffer's).
    double deviceLatencyFrames() const override;
    std::string name() const override { return "headless"; }

    std::int64_t framesPulled() const { return written_; }

private:
    AudioOptions options_;
    AudioMixer* mixer_ = nullptr;
    double clock_ = 0;    // device frames of the device clock at the end of the current frame
    double speaker_ = 0;  // device frames played at the start of the current frame
    std::int64_t written_ = 0;
    std::mt19937 rng_;
    std::vector<float> buffer_;
    WavRecorder recorder_;
};

}  // namespace zen
