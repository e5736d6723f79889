#pragma once
// The music and the two effect sounds gameplay starts and stops, as the sound layer above plays
// them. The sound layer names itself here while it exists; without it the run is silent.
namespace zen {

class GameSound {
public:
    virtual ~GameSound() = default;
    /// Plays the current song from its start at `speedSong` (pitch = speed).
    virtual void PlaySong(float speedSong, bool isLoop) = 0;
    /// Moves the playing song to `seconds` of clip time (keeps the song on the climb).
    virtual void SetMusicTime(double seconds) = 0;
    /// 0..1.
    virtual void SetVolume(float volume) = 0;
    /// Fades the music down to `volumeTo` (0..1) over about `time` seconds.
    virtual void FadeOutVolume(float volumeTo, float time) = 0;
    virtual void PauseMusicGame() = 0;
    virtual void UnPauseMusicGame() = 0;
    virtual void PlaySoundFxPlayerDead() = 0;
    virtual void PlaySoundFxHighScore() = 0;
    /// Seconds of clip time the speaker plays now; negative without music.
    virtual double AudibleMusicTime() const = 0;

    /// The sound layer, or a silent one.
    static GameSound& Current();
    /// Called by the sound layer as it comes and goes (null: none).
    static void Set(GameSound* sound);
    static GameSound* Installed();
};

}  // namespace zen
