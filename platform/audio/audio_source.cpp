/*
 * Keeps a source's settings in its own members and borrows a mixer voice only when one is needed.
 * Calls that start playback or set the position may create the voice; the rest act on an existing
 * one, and settings made earlier wait in the members until Voice copies them over. The voice id
 * counts only for the audio system whose serial was stored with it.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace zen {

AudioSource::~AudioSource() { Release(); }

// Returns null when there is no system, no free voice, or no voice yet and `create` is false, so
// callers test the result. The two warnings share one flag: a source logs at most one of them.
AudioMixer* AudioSource::Voice(bool create) {
    AudioSystem* sys = AudioSystem::current();
    if (!sys) {
        if (create && !warned_) {
            warned_ = true;
            LogWarning("AudioSource played without an audio system: nothing is heard");
        }
        voice_ = {};
        return nullptr;
    }
    // Another system's mixer numbers its voices from the same start, so an old id could match a
    // voice owned by a different source.
    if (voice_ && systemSerial_ != sys->serial()) voice_ = {};  // that system is gone
    if (!voice_) {
        if (!create) return nullptr;
        voice_ = sys->mixer().CreateVoice();
        if (!voice_) {
            if (!warned_) LogWarning("No free audio voice: a sound is dropped");
            warned_ = true;
            return nullptr;
        }
        systemSerial_ = sys->serial();
        AudioMixer& m = sys->mixer();
        m.SetClip(voice_, clip_);
        m.SetVolume(voice_, volume_);
        m.SetPitch(voice_, pitch_, sys->clock());
        m.SetLoop(voice_, loop_);
        m.SetClockLocked(voice_, sync_);
    }
    return &sys->mixer();
}

// Clearing the id makes a second call harmless, as when the destructor follows OnDestroy.
void AudioSource::Release() {
    AudioSystem* sys = AudioSystem::current();
    if (voice_ && sys && systemSerial_ == sys->serial()) sys->mixer().DestroyVoice(voice_);
    voice_ = {};
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    if (AudioMixer* m = Voice(false)) m->SetClip(voice_, clip_);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (AudioMixer* m = Voice(true)) {
        // A playing or paused channel starts over; a stopped one keeps a position set on it.
        if (m->state(voice_) != VoiceState::Stopped) m->Stop(voice_);
        // current() needs no check here: Voice returns a mixer only while a system exists.
        m->Play(voice_, AudioSystem::current()->clock());
    }
}

void AudioSource::PlayScheduled(double gameTime) {
    if (!clip_) return;
    if (AudioMixer* m = Voice(true)) m->PlayScheduled(voice_, gameTime, AudioSystem::current()->clock());
}

// The delay counts in game time: at 10 s, a delay of 0.5 schedules the start for 10.5 s, however
// long the game clock takes to get there.
void AudioSource::PlayDelayed(float seconds) { PlayScheduled(Time::timeAsDouble() + double(seconds)); }

void AudioSource::Stop() {
    if (AudioMixer* m = Voice(false)) m->Stop(voice_);
}

void AudioSource::Pause() {
    if (AudioMixer* m = Voice(false)) m->Pause(voice_, AudioSystem::current()->clock());
}

void AudioSource::UnPause() {
    if (AudioMixer* m = Voice(false)) m->UnPause(voice_, AudioSystem::current()->clock());
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because clamp would pass it through.
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    if (AudioMixer* m = Voice(false)) m->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.f : std::clamp(pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch);
    if (AudioMixer* m = Voice(false)) m->SetPitch(voice_, pitch_, AudioSystem::current()->clock());
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioMixer* m = Voice(false)) m->SetLoop(voice_, loop_);
}

void AudioSource::SetSyncToGameClock(bool sync) {
    sync_ = sync;
    if (AudioMixer* m = Voice(false)) m->SetClockLocked(voice_, sync_);
}

// The cast is needed because Voice may drop a stale id; with `false` a query never takes a voice.
bool AudioSource::isPlaying() const {
    auto* self = const_cast<AudioSource*>(this);
    AudioMixer* m = self->Voice(false);
    return m && m->isPlaying(voice_);
}

float AudioSource::time() const {
    auto* self = const_cast<AudioSource*>(this);
    AudioMixer* m = self->Voice(false);
    return m ? float(m->time(voice_)) : 0.f;
}

// Creates the voice if needed, so a position set before the first Play is kept for it.
void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    if (AudioMixer* m = Voice(true)) m->SetTime(voice_, double(seconds), AudioSystem::current()->clock());
}

// Asks for the position at the speaker, whereas time() follows the game clock when the source is
// synced.
double AudioSource::audibleTime() const {
    auto* self = const_cast<AudioSource*>(this);
    AudioMixer* m = self->Voice(false);
    return m ? m->audibleTime(voice_, AudioSystem::current()->device().speakerFrame()) : 0.0;
}

double AudioSource::expectedTime() const {
    auto* self = const_cast<AudioSource*>(this);
    AudioMixer* m = self->Voice(false);
    return m ? m->expectedTime(voice_) : 0.0;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// Stopping keeps the voice reserved for this source; only Release hands it back to the mixer.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace zen
