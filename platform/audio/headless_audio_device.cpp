/*
 * Imitates a sound card by counting frames instead of playing them. BeginFrame moves the speaker
 * to the old clock and advances the clock; Pump then renders until written_ reaches the clock plus
 * latency and jitter. Both do nothing until Open supplies a mixer, and again after Close.
 */
#include "platform/audio/headless_audio_device.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.hpp"

namespace zen {
namespace {
constexpr int kBlock = 4096;
}

HeadlessAudioDevice::HeadlessAudioDevice(const AudioOptions& options)
    : options_(options), rng_(options.jitterSeed) {}

HeadlessAudioDevice::~HeadlessAudioDevice() { Close(); }

bool HeadlessAudioDevice::Open(AudioMixer& mixer) {
    mixer_ = &mixer;
    clock_ = speaker_ = 0;
    written_ = 0;
    buffer_.resize(std::size_t(kBlock) * AudioMixer::kChannels);
    if (!options_.recordPath.empty() &&
        !recorder_.Open(options_.recordPath, mixer.sampleRate(), AudioMixer::kChannels)) {
        return true;  // still a working device, just without the recording (already logged)
    }
    return true;
}

void HeadlessAudioDevice::Close() {
    recorder_.Close();
    mixer_ = nullptr;
}

void HeadlessAudioDevice::BeginFrame(double unscaledDt) {
    if (!mixer_) return;
    // What the last frame pulled has been played; this frame's share is pulled in Pump.
    speaker_ = clock_;
    double dt = std::max(0.0, unscaledDt);
    // At 48000 Hz a frame of 1/60 s adds 800, or 800.08 with a skew of 100 ppm; the fraction stays
    // in clock_ for later frames.
    clock_ += dt * mixer_->sampleRate() * (1.0 + options_.skewPpm * 1e-6);
}

double HeadlessAudioDevice::deviceLatencyFrames() const {
    if (!mixer_) return AudioDevice::deviceLatencyFrames();
    return options_.latencyMs * 1e-3 * mixer_->sampleRate();
}

void HeadlessAudioDevice::Pump() {
    if (!mixer_) return;
    const double rate = mixer_->sampleRate();
    double extra = options_.latencyMs * 1e-3 * rate;
    if (options_.jitterMs > 0) {
        std::uniform_real_distribution<double> jitter(0.0, options_.jitterMs * 1e-3 * rate);
        extra += jitter(rng_);
    }
    // Rendered frames can't be taken back, so a smaller jitter than last time may pull nothing.
    // With clock_ at 800, 20 ms latency at 48000 Hz and no jitter, the target is 1760.
    auto target = std::max(written_, std::int64_t(std::floor(clock_ + extra)));
    while (written_ < target) {
        // buffer_ holds one block, so 10000 frames go out as 4096, 4096 and 1808.
        int n = int(std::min<std::int64_t>(kBlock, target - written_));
        mixer_->Render(buffer_.data(), n);
        recorder_.Write(buffer_.data(), n);
        written_ += n;
    }
}

}  // namespace zen
