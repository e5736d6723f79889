/*
 * Plays a clip through a voice on the current system's mixer while keeping its own copy of the
 * clip, volume, gain, pitch and loop flag. Setters store the value first and then pass it on if
 * Voice() yields a voice, so settings made with no audio system still reach the voice created
 * later. Calls go through Voice() because a voice id only means something to the system whose
 * serial was stored with it.
 */
#include "platform/audio/audio_channel.hpp"

#include <algorithm>

#include "platform/audio/audio_system.hpp"

namespace zen {

// The serial must match before the voice is destroyed, since an id from a replaced system does not
// belong to the current mixer.
AudioChannel::~AudioChannel() {
    if (AudioSystem* sys = AudioSystem::current(); sys && sys->serial() == systemSerial_ && voice_)
        sys->mixer().DestroyVoice(voice_);
}

VoiceId AudioChannel::Voice() const {
    AudioSystem* sys = AudioSystem::current();
    if (!sys) return {};
    // If creation fails, voice_ stays empty and the next call tries again, even though the serial
    // already matches.
    if (sys->serial() != systemSerial_ || !voice_) {
        systemSerial_ = sys->serial();
        voice_ = sys->mixer().CreateVoice();
        if (!voice_) return {};
        auto& m = sys->mixer();
        m.SetClockLocked(voice_, clockLocked_);
        m.SetClip(voice_, clip_);
        m.SetVolume(voice_, volume_ * gain_);
        m.SetPitch(voice_, pitch_, sys->clock());
        m.SetLoop(voice_, loop_);
    }
    return voice_;
}

void AudioChannel::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    pendingTime_ = 0;
    if (VoiceId v = Voice()) AudioSystem::current()->mixer().SetClip(v, clip_);
}

void AudioChannel::Play() {
    if (VoiceId v = Voice()) {
        auto* sys = AudioSystem::current();
        sys->mixer().Play(v, sys->clock());
    }
}

void AudioChannel::Stop() {
    pendingTime_ = 0;
    if (VoiceId v = Voice()) AudioSystem::current()->mixer().Stop(v);
}

void AudioChannel::Pause() {
    if (VoiceId v = Voice()) {
        auto* sys = AudioSystem::current();
        sys->mixer().Pause(v, sys->clock());
    }
}

void AudioChannel::UnPause() {
    if (VoiceId v = Voice()) {
        auto* sys = AudioSystem::current();
        sys->mixer().UnPause(v, sys->clock());
    }
}

bool AudioChannel::isPlaying() const {
    VoiceId v = Voice();
    return v && AudioSystem::current()->mixer().isPlaying(v);
}

bool AudioChannel::isPaused() const {
    VoiceId v = Voice();
    return v && AudioSystem::current()->mixer().state(v) == VoiceState::Paused;
}

void AudioChannel::SetVolume(float v) {
    // With volume 1.5 and gain 0.4, volume_ is kept as 1 and the mixer gets 0.4.
    volume_ = std::clamp(v, 0.f, 1.f);
    if (VoiceId id = Voice()) AudioSystem::current()->mixer().SetVolume(id, volume_ * gain_);
}

void AudioChannel::SetGain(float g) {
    gain_ = std::clamp(g, 0.f, 1.f);
    if (VoiceId id = Voice()) AudioSystem::current()->mixer().SetVolume(id, volume_ * gain_);
}

void AudioChannel::SetPitch(float p) {
    pitch_ = p;
    if (VoiceId v = Voice()) {
        auto* sys = AudioSystem::current();
        sys->mixer().SetPitch(v, p, sys->clock());
        // Reads back the pitch the mixer holds, so pitch() and any recreated voice use that value
        // rather than the requested one.
        pitch_ = sys->mixer().pitch(v);
    }
}

void AudioChannel::SetLoop(bool l) {
    loop_ = l;
    if (VoiceId v = Voice()) AudioSystem::current()->mixer().SetLoop(v, l);
}

double AudioChannel::time() const {
    VoiceId v = Voice();
    return v ? AudioSystem::current()->mixer().time(v) : pendingTime_;
}

void AudioChannel::SetTime(double seconds) {
    pendingTime_ = seconds;
    if (VoiceId v = Voice()) {
        auto* sys = AudioSystem::current();
        sys->mixer().SetTime(v, seconds, sys->clock());
    }
}

double AudioChannel::audibleTime() const {
    // time() goes through Voice(), so a stale voice has been replaced before the checks below look
    // at voice_.
    const double playhead = time();
    AudioSystem* sys = AudioSystem::current();
    if (!sys || sys->serial() != systemSerial_ || !voice_) return playhead;
    const AudioMixer& mixer = sys->mixer();
    if (!mixer.isPlaying(voice_)) return playhead;
    double seconds = 0;
    if (!mixer.audibleTimeUnwrapped(voice_, sys->clock().speakerFrame, seconds)) return playhead;
    return seconds;
}

}  // namespace zen
