#pragma once
// The game's audio output: one music channel for the current song and a few effect channels
// for the fixed list of effect sounds, with volume fades that step once per frame. It is the sound
// gameplay asks for (GameSound) while it exists.
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/audio_channel.hpp"
#include "data/enumerations.hpp"
#include "game/game_sound.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class SoundManager : public SingletonMono<SoundManager>, public GameSound {
public:
    SoundManager();
    ~SoundManager() override;

    std::unique_ptr<AudioChannel> musicChannel;
    /// Tried in this order; a request finding all busy is dropped.
    std::vector<std::unique_ptr<AudioChannel>> fxChannels;
    /// Indexed by AUDIOLIST; loaded from "Sounds/<name>" when the scene left it empty.
    static constexpr int kAudioListCount = 8;
    std::array<std::shared_ptr<AudioClip>, kAudioListCount> audioList{};
    /// Effect channels made when the scene set none.
    int fxChannelCount = 4;

    void Awake() override;
    void OnDestroy() override;

    void PlaySoundFx(AUDIOLIST audioIndex);
    void PlaySong(std::shared_ptr<AudioClip> clip = nullptr, float speedSong = 1.f, bool isLoop = true);
    /// The current song (the music channel's clip) from its start.
    void PlaySong(float speedSong, bool isLoop) override { PlaySong(nullptr, speedSong, isLoop); }
    void PlayMusic();
    void PlayMusicGame(float speedSong);
    void StopMusicGame();
    void PauseMusicGame() override;
    void UnPauseMusicGame() override;
    void AddClipToMusicChannel(std::shared_ptr<AudioClip> clip = nullptr);
    void SetVolume(float volume) override;
    void SetMusicTime(double seconds) override;
    void PlaySoundFxPlayerDead() override { PlaySoundFx(AUDIOLIST::player_dead); }
    void PlaySoundFxHighScore() override { PlaySoundFx(AUDIOLIST::high_score); }
    /// What the speaker plays of the music channel; negative without a clip.
    double AudibleMusicTime() const override;
    float volume() const { return musicChannel->volume(); }
    /// Volume falls by (its value at the start) × frame time ÷ time per frame until at or below volumeTo.
    void FadeOutVolume(float volumeTo, float time = 1.f) override;
    /// Volume jumps to volumeFrom, then rises by frame time ÷ time per frame until at or above volumeTo.
    void FadeInVolume(float volumeFrom, float volumeTo, float time);

    static const char* ClipName(AUDIOLIST a);
    /// Sets the player's music and effects levels (ComfortSettings) on the channels.
    void ApplyListenerLevels();

private:
    Routine FadeOutRoutine(float volumeTo, float time);
    Routine FadeInRoutine(float volumeFrom, float volumeTo, float time);
    void LoadMissingClips();
};

}  // namespace zen
