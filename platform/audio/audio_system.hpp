#pragma once
// The engine's audio: owns the output device and the mixer, keeps the music on the game clock
// every frame and refreshes the spectrum of what the speaker plays. One is current at a time.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_options.hpp"
#include "platform/audio/spectrum_analyzer.hpp"
#include "platform/core/engine_subsystem.hpp"

namespace zen {

class Engine;

class AudioSystem : public EngineSubsystem {
public:
    static constexpr int kSpectrumBins = SpectrumAnalyzer::kBins;

    /// Opens the output (the SDL device, or the headless one when asked or when no device opens)
    /// and attaches to the current engine, if there is one.
    explicit AudioSystem(const AudioOptions& options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The live audio system, or null.
    static AudioSystem* current();

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    AudioDevice& device() { return *device_; }
    bool headless() const { return headless_; }
    int sampleRate() const { return mixer_.sampleRate(); }
    /// Distinguishes this system from one created later at the same address.
    std::uint64_t serial() const { return serial_; }

    /// The game clock and the audible position as of the start of this frame.
    MixerClock clock() const;

    /// Magnitude spectrum of the output's first channel, refreshed once per frame: bin k covers
    /// k × sampleRate / 2048 Hz; a full-scale sine reads about 1 in its bin.
    const std::array<float, kSpectrumBins>& spectrum() const { return spectrum_.bins(); }
    /// Copies the first out.size() bins (at most 1024; the rest of `out` is zeroed).
    void GetSpectrumData(std::span<float> out) const;

    /// 0..1 over everything.
    void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }

    void OnFrameBegin() override;
    void OnAfterUpdate() override;
    int order() const override { return 100; }

private:
    AudioOptions options_;
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    bool headless_ = false;
    SpectrumAnalyzer spectrum_;
    std::array<float, SpectrumAnalyzer::kWindow> recent_{};
    Engine* engine_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace zen
