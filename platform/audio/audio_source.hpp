#pragma once
// A sound channel on a scene object: a clip played on one mixer voice of the current audio
// system. The music channel sets syncToGameClock so what is heard follows the game clock.
#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/component.hpp"

namespace zen {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// Stops the channel and assigns the clip (null clears it).
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    /// Plays from the current position (from the start after Stop); restarts when playing.
    void Play();
    /// Clip time 0 is heard on the sample where the game clock (scaled seconds, as Time::time)
    /// reaches `gameTime`.
    void PlayScheduled(double gameTime);
    /// PlayScheduled(Time::time + seconds).
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();

    /// 0..1; values outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback rate: 1 normal, 2 twice as fast and an octave up. Clamped to 1/64..64 (AudioMixer::kMaxPitch).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Follow the game clock: drift-corrected against the audio device, frozen while the time
    /// scale is 0, faster or slower with it. Meant for music, not for effects.
    bool syncToGameClock() const { return sync_; }
    void SetSyncToGameClock(bool sync);
    bool playOnAwake = false;

    bool isPlaying() const;
    /// Seconds of clip time: the playback position (for a synced channel, where the game clock
    /// says the song is).
    float time() const;
    void SetTime(float seconds);
    /// Seconds of clip time that the speaker is playing right now.
    double audibleTime() const;
    /// Seconds of clip time the game clock expects: scheduled start + elapsed scaled time × pitch.
    double expectedTime() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The voice on the current audio system, made on first use; null without audio.
    AudioMixer* Voice(bool create);
    void Release();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool sync_ = false;
    VoiceId voice_{};
    std::uint64_t systemSerial_ = 0;
    bool warned_ = false;
};

}  // namespace zen
