#pragma once
// The results panel: counts the score up with ticking, shows perfects, best combo, previous best,
// stars and a new-best badge, saves the all-time bests, submits the score, offers the next new
// song, and leaves by replay, home, share or the back key.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace zen {

class Label;
class Image;
class Button;
class Animator;
class GameObject;
class FadeGroup;
class GameController;
class SongRecord;
class AudioClip;

class GameOverManager : public Component {
public:
    Label* scoreTxt = nullptr;
    Label* songNameTxt = nullptr;
    Image* artworkImg = nullptr;
    Button* replayBtn = nullptr;
    Button* homeBtn = nullptr;
    Button* shareBtn = nullptr;
    Animator* animatorStar = nullptr;
    Animator* animatorBtn = nullptr;
    GameObject* bgFxObj = nullptr;
    float time_score_elapsed = 0;      // seconds since the last tick
    float score_sound_limit_time = 0;  // seconds to the next tick
    Label* perfectTxt = nullptr;
    Label* maxComboTxt = nullptr;
    Label* highScorePreviousTxt = nullptr;
    GameObject* newScoreObj = nullptr;
    FadeGroup* infoCG = nullptr;
    GameController* gameController = nullptr;
    Button* leaderboardBtn = nullptr;
    GameObject* newSongObj = nullptr;
    Label* nameSongTxt = nullptr;
    Button* playNewSongBtn = nullptr;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    Routine IncreaseNumber(int score_start, int score_end, Label* txt);
    void SaveScore();
    void CheckShowNewSong();
    void ShowStar();
    void SetAnimationStar(int star);
    void ShowButtonGameOver();
    void ReplayGame();
    void HomeClicked();
    void ShareClicked();
    void LeaderboardClicked();
    int CountSongs() const;
    void PlaySongClicked(const SongRecord& songData, std::function<void()> callback);
    void LoadAudioClipSongAsync(const std::string& nameSong, std::function<void(std::shared_ptr<AudioClip>)> callback);

    /// Whole number with thousands separators ("12,345").
    static std::string FormatN0(long long value);
    /// Count-up ticks played so far (tests, diagnostics).
    int ticksPlayed = 0;

private:
    void PlayNewSong(int songId, std::string nameSongGetFile);
    bool bound_ = false;
};

}  // namespace zen
