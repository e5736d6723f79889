#pragma once
// One channel of the mixer: a clip, its playhead and resampler, and a short history that maps
// device frames back to the clip position rendered there (so the audible position can be read
// at the speaker, which lags the render head by the output latency).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.hpp"

typedef struct SRC_STATE_tag SRC_STATE;

namespace zen {

enum class VoiceState { Stopped, Scheduled, Playing, Paused };

/// A straight line from device frames to clip frames: clip(d) = clipFrame + (d - deviceFrame) * step.
/// Used for sample-exact starts and for re-aligning a clock-locked voice after a pause.
struct VoiceAnchor {
    double deviceFrame = 0;
    double clipFrame = 0;
    double step = 0;  // clip frames per device frame; 0 holds the voice
};

struct VoiceSegment {
    std::int64_t deviceFrame = 0;
    std::int64_t frames = 0;
    double clipFrame = 0;  // unwrapped position at deviceFrame (loops keep counting)
    double step = 0;       // clip frames per device frame inside the segment
    bool audible = false;
};

class MixerVoice {
public:
    explicit MixerVoice(int deviceRate);
    ~MixerVoice();
    MixerVoice(const MixerVoice&) = delete;
    MixerVoice& operator=(const MixerVoice&) = delete;

    /// Returns the voice to its freshly created state (no clip, stopped, volume 1, pitch 1).
    void Reset();
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    /// Starts at the render head at once from the current position.
    void StartNow();
    /// Starts when the render head reaches the anchor's clip frame 0 (or mid-clip if that moment
    /// has already passed). `fadeIn` softens the first milliseconds (a resume, not a fresh start).
    void StartAt(const VoiceAnchor& anchor, bool fadeIn = false);
    /// Moves a playing voice onto `anchor` at the next render (a jump of the playhead).
    void Realign(const VoiceAnchor& anchor);
    void Stop();
    void Pause();
    /// Resumes at the render head from the current position.
    void Resume();
    /// Unwrapped clip frame; a playing voice jumps there at its next render.
    void Seek(double clipFrame);

    /// Mixes `frames` stereo frames for device frames [deviceFrame, deviceFrame + frames) into `mix`.
    void RenderAdd(float* mix, int frames, std::int64_t deviceFrame);

    /// Clip position (unwrapped frames) rendered at a past device frame, and whether the voice
    /// was sounding there; nullopt when that frame is older than the history.
    struct HistoryPoint {
        double clipFrame;
        bool audible;
    };
    std::optional<HistoryPoint> PositionAt(double deviceFrame) const;
    /// Last device frame rendered with a pending alignment applied (for settling the clock loop).
    std::int64_t lastAlignFrame() const { return lastAlignFrame_; }

    VoiceState state = VoiceState::Stopped;
    float volume = 1.f;       // 0..1
    float pitch = 1.f;        // playback rate, tempo and pitch together
    float timeScale = 1.f;    // game time scale; only clock-locked voices follow it
    bool loop = false;
    bool clockLocked = false; // follows the game clock: drift correction, hold at time scale 0
    bool fastResampling = false; // linear resampling even when clock-locked (output nobody hears)
    double nudge = 0;         // relative rate correction of the clock loop, |nudge| < 0.001
    double position = 0;      // unwrapped clip frames at the render head

    bool isPlayingState() const { return state == VoiceState::Playing || state == VoiceState::Scheduled; }
    /// Clip frames per device frame at the current pitch, nudge and (clock-locked) time scale.
    double Step() const;
    /// Position folded into the clip (loops wrap, others clamp).
    double WrappedFrame(double unwrapped) const;

private:
    void EnsureResampler(bool sinc);
    void ResetResampler();
    int Produce(float* out, int frames);  // stereo frames actually made (< frames at a clip end)
    int ProduceDirect(float* out, int frames);
    int ProduceResampled(float* out, int frames, double step);
    /// `frames` stereo frames from unwrapped clip frame `from` on, `stride` clip frames apart.
    void FillInput(std::int64_t from, int frames, float* stereo, int stride = 1) const;
    void RenderFadeOut(float* mix, int frames, std::int64_t deviceFrame);
    /// Mixes the fading continuation of the signal that sounded until now (at most kRampFrames).
    void RenderTail(float* mix, int frames);
    void MixScaled(float* out, int frames, float target);
    void Record(std::int64_t deviceFrame, std::int64_t frames, double clipFrame, double step, bool audible);

    int deviceRate_;
    std::shared_ptr<const AudioClip> clip_;
    std::optional<VoiceAnchor> pendingStart_;
    bool pendingSeek_ = false;
    std::int64_t lastAlignFrame_ = 0;
    // Pausing or stopping mid-waveform would click: the voice plays on for a few milliseconds,
    // fading to silence, and a resumed voice fades back in.
    bool wasSounding_ = false;
    double soundingPosition_ = 0;  // render-head position at the end of the last sounding block
    bool fadeIn_ = false;

    SRC_STATE* src_ = nullptr;
    bool srcSinc_ = false;
    bool resamplerPrimed_ = false;  // resampler state continues from feed_
    bool inputEnded_ = false;
    std::int64_t feed_ = 0;         // next unwrapped clip frame handed to the resampler
    int stride_ = 1;                // clip frames between two frames handed to it
    float appliedGain_ = -1.f;      // gain at the end of the last block, for click-free ramps
    std::vector<float> scratch_;
    std::vector<float> input_;

    static constexpr int kHistory = 1024;
    std::array<VoiceSegment, kHistory> history_{};
    int historyHead_ = 0;
    int historyCount_ = 0;
};

}  // namespace zen
