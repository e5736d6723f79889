#pragma once
// Gameplay's calls into the presentation layer (effects board, colour sets, sound, panels, ads),
// kept in one place: every call is null-checked, so the track runs the same whether or not a
// presentation object is in the scene (unit fixtures build the track alone).
#include <functional>
#include <memory>

#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class GameObject;
class AudioClip;

class PresentationBridge {
public:
    // Effects board.
    static void FxLevelPassed();
    static void FxEndlessMode();
    static void FxPlayerJump(Vec3 position, bool isLeft);
    static void FxJumpToWall(Vec3 position);
    static void FxHitWallCrazy(Vec3 position);
    static void ChangeColorGame(Vec3 position);
    static void ChangeColorGameFever(Vec3 position);
    /// The pick-up effect; it also adds the diamond to the saved count (done here when no board).
    static void PlayerHitDiamond(Vec3 position);
    static void TutorialHand(bool isShow);
    static void ReadyGo(bool isActive);
    static void PerfectTextCombo(Vec3 position, int combo);
    static void FxPerfectMiddle(Vec3 position, int combo, bool isLeft);
    static void FxFeverTime(bool active);
    static void FxBossJumpHitWall(Vec3 position);

    // Colour sets. Without a colour manager: no picture, white, layer 0.
    static SpritePtr GetSpriteWall();
    static Color GetColorSet();
    static Color GetColorSetMode2();
    static int CurrentIndexObjectSetColor();
    static EventToken SubscribeChangeSetColor(std::function<void(int)> handler);
    static void UnsubscribeChangeSetColor(EventToken token);
    /// The fever colour list (at least one colour).
    static std::vector<Color> CrazyTimeColors();

    // Sound.
    static void PlaySong(float speedSong, bool isLoop);
    /// Moves the playing song to `seconds` of clip time (keeps the song on the climb).
    static void SetMusicTime(double seconds);
    static void SetVolume(float volume);
    static void FadeOutVolume(float volumeTo, float time);
    static void PauseMusicGame();
    static void UnPauseMusicGame();
    static void PlaySoundFxPlayerDead();
    static void PlaySoundFxHighScore();
    static bool HasMusicClip();
    /// Seconds of clip time the speaker plays now; negative without music.
    static double AudibleMusicTime();

    // Ads.
    static bool IsRewardedVideoAvailable();

    // Panels.
    static void FadeInPanel(GameObject* panel, float time, std::function<void()> done = {});
    static void ShowNotice(const std::string& text, float seconds = 1.5f);
};

}  // namespace zen
