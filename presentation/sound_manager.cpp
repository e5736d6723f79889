/*
 * Plays the game's music on one channel and its effects on a small pool of others, and registers
 * itself as the GameSound that gameplay uses. Awake creates the effect channels, loads the clips
 * and applies the comfort settings. Music calls and fades share the one music channel, so each
 * acts on whatever clip, position and volume the previous call left there.
 */
#include "presentation/sound_manager.hpp"

#include <algorithm>
#include <string>

#include "platform/audio/audio_loader.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen {

namespace {
// The order must match the values of AUDIOLIST, because the same index selects the name here and
// the clip in audioList.
constexpr const char* kClipNames[SoundManager::kAudioListCount] = {"btn_tap", "count_down", "high_score", "player_dead",
                                                     "popup_show", "claps", "get_gem", "success"};
}

const char* SoundManager::ClipName(AUDIOLIST a) {
    const int i = static_cast<int>(a);
    return i >= 0 && i < kAudioListCount ? kClipNames[i] : "";
}

SoundManager::SoundManager() : musicChannel(std::make_unique<AudioChannel>(true)) {}

SoundManager::~SoundManager() {
    // Cleared only while this object is the installed one, so a duplicate that goes away does not
    // silence the real manager.
    if (GameSound::Installed() == this) GameSound::Set(nullptr);
}

void SoundManager::OnDestroy() {
    if (GameSound::Installed() == this) GameSound::Set(nullptr);
    SingletonMono<SoundManager>::OnDestroy();
}

void SoundManager::Awake() {
    if (Instance() == this) GameSound::Set(this);
    // One sound manager serves every scene: the clip chosen in the menu is the one the run plays.
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
    while (static_cast<int>(fxChannels.size()) < fxChannelCount) fxChannels.push_back(std::make_unique<AudioChannel>());
    LoadMissingClips();
    ApplyListenerLevels();
}

void SoundManager::ApplyListenerLevels() {
    // A setting of 80 percent becomes a gain of 0.8. Gain is set apart from the channel volume
    // that the fades change, so a fade does not overwrite the player's setting.
    musicChannel->SetGain(static_cast<float>(ComfortSettings::MusicVolumePercent()) / 100.f);
    const float fx = static_cast<float>(ComfortSettings::EffectsVolumePercent()) / 100.f;
    for (auto& ch : fxChannels) ch->SetGain(fx);
}

void SoundManager::LoadMissingClips() {
    for (int i = 0; i < kAudioListCount; ++i) {
        // A clip that is already assigned takes precedence over the default file.
        if (audioList[i]) continue;
        audioList[i] = AudioLoader::Load(std::string("Sounds/") + kClipNames[i]);
    }
}

void SoundManager::PlaySoundFx(AUDIOLIST audioIndex) {
    const int i = static_cast<int>(audioIndex);
    if (i < 0 || i >= kAudioListCount) {
        LogError("PlaySoundFx: no effect sound " + std::to_string(i));
        return;
    }
    // The first idle channel takes the sound; when the whole pool is busy the sound is dropped and
    // nothing is cut off.
    for (auto& ch : fxChannels) {
        if (ch->isPlaying()) continue;
        ch->SetClip(audioList[i]);
        ch->Play();
        return;
    }
}

void SoundManager::PlaySong(std::shared_ptr<AudioClip> clip, float speedSong, bool isLoop) {
    if (musicChannel->isPlaying()) musicChannel->Stop();
    // A null clip keeps the one already on the channel, which then restarts from the beginning.
    if (clip) musicChannel->SetClip(std::move(clip));
    musicChannel->SetTime(0);
    musicChannel->SetPitch(speedSong);
    musicChannel->Play();
    musicChannel->SetLoop(isLoop);
}

void SoundManager::PlayMusic() {
    if (musicChannel->clip()) musicChannel->Stop();
    musicChannel->SetTime(0);
    musicChannel->Play();
}

void SoundManager::PlayMusicGame(float speedSong) {
    PlayMusic();
    musicChannel->SetPitch(speedSong);
}

void SoundManager::StopMusicGame() {
    // Undoes an earlier fade-out, so the next song does not start silent.
    musicChannel->SetVolume(1.f);
    musicChannel->Stop();
}

void SoundManager::PauseMusicGame() {
    if (musicChannel->isPlaying()) musicChannel->Pause();
}

void SoundManager::UnPauseMusicGame() {
    if (!musicChannel->isPlaying()) musicChannel->UnPause();
}

void SoundManager::AddClipToMusicChannel(std::shared_ptr<AudioClip> clip) {
    if (musicChannel->isPlaying()) musicChannel->Stop();
    if (clip) musicChannel->SetClip(std::move(clip));
}

void SoundManager::SetVolume(float v) { musicChannel->SetVolume(v); }

void SoundManager::SetMusicTime(double seconds) { musicChannel->SetTime(seconds); }

double SoundManager::AudibleMusicTime() const {
    // -1 tells the caller that no clip is set, as 0 is a valid position.
    if (!musicChannel->clip()) return -1;
    return musicChannel->audibleTime();
}

void SoundManager::FadeOutVolume(float volumeTo, float time) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(FadeOutRoutine(volumeTo, time));
}

void SoundManager::FadeInVolume(float volumeFrom, float volumeTo, float time) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(FadeInRoutine(volumeFrom, volumeTo, time));
}

Routine SoundManager::FadeOutRoutine(float volumeTo, float time) {
    // The channel never goes below 0, so a lower target would never be met.
    volumeTo = std::max(volumeTo, 0.f);
    const float startVolume = musicChannel->volume();
    while (musicChannel->volume() > volumeTo) {
        // The rate comes from the starting volume, so time is the length of a fade to silence.
        // From 0.8 with time 2 the volume loses 0.4 per second and reaches a target of 0.4 after
        // about one second.
        musicChannel->SetVolume(musicChannel->volume() - startVolume * Time::deltaTime() / time);
        co_await NextFrame();
    }
}

Routine SoundManager::FadeInRoutine(float volumeFrom, float volumeTo, float time) {
    // The channel never goes above 1, so a higher target would never be met.
    volumeTo = std::min(volumeTo, 1.f);
    musicChannel->SetVolume(volumeFrom);
    while (musicChannel->volume() < volumeTo) {
        // Here time is the length of a full rise from 0 to 1: going from 0.2 to 0.7 with time 2
        // takes about one second.
        musicChannel->SetVolume(musicChannel->volume() + Time::deltaTime() / time);
        co_await NextFrame();
    }
}

}  // namespace zen
