/*
 * Sends gameplay's sound calls to the installed layer, or to a silent object when none is set, so
 * callers need no null check.
 */
#include "game/game_sound.hpp"

namespace zen {

namespace {
class Silence final : public GameSound {
public:
    void PlaySong(float, bool) override {}
    void SetMusicTime(double) override {}
    void SetVolume(float) override {}
    void FadeOutVolume(float, float) override {}
    void PauseMusicGame() override {}
    void UnPauseMusicGame() override {}
    void PlaySoundFxPlayerDead() override {}
    void PlaySoundFxHighScore() override {}
    double AudibleMusicTime() const override { return -1; }
};
// Borrowed, not owned: the layer must clear it through Set(nullptr) before it is destroyed.
GameSound* installed = nullptr;
}  // namespace

GameSound& GameSound::Current() {
    static Silence silence;
    return installed ? *installed : silence;
}
void GameSound::Set(GameSound* sound) { installed = sound; }
GameSound* GameSound::Installed() { return installed; }

}  // namespace zen
