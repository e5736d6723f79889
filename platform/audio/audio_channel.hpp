#pragma once
// One playback channel on the engine's mixer (a music or effect "audio player"): a clip, volume
// (kept within 0..1), pitch, looping, play/stop/pause/resume. A channel made before the audio
// system exists, or after it was replaced, asks for a fresh voice when next used.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"

namespace zen {

class AudioChannel {
public:
    /// `clockLocked`: the music channel follows the game clock (drift-corrected, frozen at scale 0).
    explicit AudioChannel(bool clockLocked = false) : clockLocked_(clockLocked) {}
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Stops the channel and assigns the clip (null clears it).
    void SetClip(std::shared_ptr<AudioClip> clip);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// True while sounding (not stopped, not paused, one-shot not finished).
    bool isPlaying() const;
    bool isPaused() const;
    float volume() const { return volume_; }
    void SetVolume(float v);
    /// The listener's level for this channel (0..1), applied on top of volume(): fades and game
    /// code keep working on volume() while the player's music or effects level scales the result.
    float gain() const { return gain_; }
    void SetGain(float g);
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    /// Playhead in seconds of clip time.
    double time() const;
    /// Seconds of clip time the speaker plays now (the playhead less what is still on its way to
    /// the speaker); the playhead while the channel is not sounding or has no audio system.
    double audibleTime() const;
    void SetTime(double seconds);

private:
    VoiceId Voice() const;  // (re)creates the voice on the live audio system; invalid without one
    bool clockLocked_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float gain_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    double pendingTime_ = 0;  // playhead kept while no audio system is attached
    mutable VoiceId voice_{};
    mutable std::uint64_t systemSerial_ = 0;
};

}  // namespace zen
