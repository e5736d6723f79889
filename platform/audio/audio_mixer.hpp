#pragma once
// The software mixer: a fixed set of voices summed into 48 kHz float stereo, with master volume,
// sample-exact scheduled starts and the clock loop that keeps clock-locked voices (the music) on
// the game clock. Render may run on the audio thread; every other call comes from the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_options.hpp"
#include "platform/audio/mixer_voice.hpp"

namespace zen {

/// Where the game clock and the speaker stand at one moment (the start of the current frame).
struct MixerClock {
    double gameTime = 0;      // scaled seconds
    double timeScale = 1;
    double speakerFrame = 0;  // device frames the speaker has played: the audible position
};

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live voice
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;

    explicit AudioMixer(int sampleRate = kMixRate, int maxVoices = 64);
    ~AudioMixer();

    int sampleRate() const { return rate_; }
    /// Every voice resamples linearly (cheap), music included: for headless runs whose output is
    /// neither heard nor recorded. Positions and timing are the same either way.
    void SetFastResampling(bool fast);

    /// A stopped voice with no clip, or an invalid id when every voice is taken.
    VoiceId CreateVoice();
    void DestroyVoice(VoiceId id);

    /// Stops the voice and makes `clip` its clip (nullptr clears it).
    void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    /// Clamped to 0..1.
    void SetVolume(VoiceId id, float volume);
    float volume(VoiceId id) const;
    /// Playback rates a voice takes. Endless runs speed the song up pass after pass without end
    /// (17.8 by the seventeenth pass of a revived run, 64 by about the twenty-eighth); beyond the
    /// resampler's own range the voice skips clip frames, so any rate plays on time.
    static constexpr float kMinPitch = 1.f / 64.f;
    static constexpr float kMaxPitch = 4096.f;
    /// Playback rate; tempo and pitch together. Clamped to kMinPitch..kMaxPitch.
    void SetPitch(VoiceId id, float pitch, const MixerClock& now);
    float pitch(VoiceId id) const;
    void SetLoop(VoiceId id, bool loop);
    bool loop(VoiceId id) const;
    /// A clock-locked voice keeps its audible position on the game clock: it is drift-corrected,
    /// realigned after pauses and frozen while the time scale is 0.
    void SetClockLocked(VoiceId id, bool locked);

    /// Starts now: an ordinary voice at the render head, a clock-locked one so that clip time 0
    /// is audible at the current game time.
    void Play(VoiceId id, const MixerClock& now);
    /// Clip time 0 becomes audible on the device frame where the game clock reaches `gameTime`.
    void PlayScheduled(VoiceId id, double gameTime, const MixerClock& now);
    void Stop(VoiceId id);
    void Pause(VoiceId id, const MixerClock& now);
    void UnPause(VoiceId id, const MixerClock& now);
    /// Seconds of clip time; a playing voice jumps there.
    void SetTime(VoiceId id, double seconds, const MixerClock& now);
    /// Playhead in seconds of clip time (the game-clock position for a clock-locked voice).
    double time(VoiceId id) const;
    /// True from Play/PlayScheduled until stopped, paused or a one-shot clip ends.
    bool isPlaying(VoiceId id) const;
    VoiceState state(VoiceId id) const;

    /// Clip seconds the speaker plays at `speakerFrame` (loops folded into the clip).
    double audibleTime(VoiceId id, double speakerFrame) const;
    /// As audibleTime but unwrapped across loops; false when the voice is silent there.
    bool audibleTimeUnwrapped(VoiceId id, double speakerFrame, double& seconds) const;
    /// What the game clock says the clip time should be: start + elapsed scaled time × pitch,
    /// unwrapped, as of the last Tick or control call.
    double expectedTime(VoiceId id) const;

    /// Once per frame: advances game-clock expectations, refreshes pending starts and nudges
    /// clock-locked voices towards the game clock. `unscaledDt` in seconds.
    void Tick(const MixerClock& now, double unscaledDt);

    /// Renders `frames` interleaved stereo frames and advances the render head.
    void Render(float* out, int frames);
    std::int64_t renderedFrames() const;

    void SetMasterVolume(float volume);
    float masterVolume() const;

    /// First channel of the output for device frames [endFrame - out.size(), endFrame); frames
    /// not rendered or no longer kept read as 0.
    void CopyOutput(std::int64_t endFrame, std::span<float> out) const;

    /// Times the clock loop realigned a voice (crossfaded) because the rate could not close the gap.
    std::int64_t clockRealigns() const;

    /// Largest |nudge| the clock loop may apply (relative rate): a device clock up to about 5 %
    /// off the game clock is followed by the rate alone.
    static constexpr double kMaxNudge = 0.05;

private:
    struct Sync {
        double expected = 0;    // clip seconds, unwrapped
        double lastGameTime = 0;
        double startGameTime = 0;
        bool waitingForStart = false;  // a PlayScheduled start not yet reached
        bool wasFrozen = false;
        double integral = 0;  // of the error over unscaled time
    };
    struct Slot {
        std::unique_ptr<MixerVoice> voice;
        std::uint32_t generation = 1;
        bool used = false;
        Sync sync;
    };
    Slot* Find(VoiceId id);
    const Slot* Find(VoiceId id) const;
    void Advance(Slot& s, const MixerClock& now);
    /// The rate correction for the device's steady clock error: measured, plus the loop's integral.
    double SkewNudge(const Sync& sync) const;
    void MeasureDeviceRate(double speakerFrame, double unscaledDt);
    VoiceAnchor AnchorFor(const Slot& s, const MixerClock& now) const;

    const int rate_;
    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::int64_t rendered_ = 0;
    // Speaker frames and unscaled seconds over the last few seconds, for the device's clock rate.
    double rateFrames_ = 0;
    double rateSeconds_ = 0;
    double lastSpeakerFrame_ = 0;
    std::int64_t clockRealigns_ = 0;
    float master_ = 1.f;
    float appliedMaster_ = 1.f;
    std::vector<float> mix_;
    static constexpr int kOutputRing = 1 << 15;
    std::vector<float> ring_;  // first channel of the output, indexed by device frame
};

}  // namespace zen
