/*
 * Runs the results screen. OnEnable fills the texts, saves the records, offers a new song and
 * starts the score count-up, whose end sets off the stars, the buttons and the new-record effects.
 * Playing the offered song takes two waits in a row: its clip is loaded and handed to the sound
 * manager, then the game scene is loaded, and the play is recorded in that load's callback.
 * Without a game controller the score counts as 0 and nothing is saved.
 */
#include "presentation/game_over_manager.hpp"

#include <cmath>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_record.hpp"
#include "game/game_controller.hpp"
#include "services/sharing/share_manager.hpp"
#include "platform/audio/audio_loader.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "presentation/fx_game_manager.hpp"
#include "presentation/results_services.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "services/leaderboards/games_service_manager.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen {

// Puts a comma before a digit when the digits left, itself included, are a multiple of three:
// 1234567 has 6 left at index 1 and 3 at index 4, giving 1,234,567. The sign is set aside first so
// that it is not counted as a digit.
std::string GameOverManager::FormatN0(long long v) {
    const bool neg = v < 0;
    std::string digits = std::to_string(neg ? -v : v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return neg ? "-" + out : out;
}

void GameOverManager::Start() {
    // A second call must not attach the listeners again, or one click would act twice.
    if (bound_) return;
    bound_ = true;
    if (replayBtn) replayBtn->AddListener([this] { ReplayGame(); });
    if (homeBtn) homeBtn->AddListener([this] { HomeClicked(); });
    if (shareBtn) shareBtn->AddListener([this] { ShareClicked(); });
    if (leaderboardBtn) leaderboardBtn->AddListener([this] { LeaderboardClicked(); });
}

void GameOverManager::OnEnable() {
    if (!gameController) gameController = FindObjectOfType<GameController>();
    // The run may have ended during fever, so its banner is taken off before the results show.
    if (auto* fx = FindObjectOfType<FxGameManager>()) fx->FxFeverTime(false);
    const int score = gameController ? gameController->scoreCurrent : 0;
    StartCoroutine(IncreaseNumber(0, score, scoreTxt));
    const SongRecord* song = ResultsServices::CurrentSong();
    // Without a current song the picture and title are cleared, so nothing from an earlier showing
    // remains.
    if (artworkImg) artworkImg->SetSprite(song ? ResultsServices::GetArtwork(song->nameSongGetFile) : nullptr);
    if (songNameTxt) songNameTxt->SetText(song ? song->displaySong : "");
    if (bgFxObj) bgFxObj->SetActive(true);
    if (gameController) {
        if (maxComboTxt) maxComboTxt->SetText(std::to_string(gameController->maxCombo));
        if (perfectTxt) perfectTxt->SetText(std::to_string(gameController->countPerfect));
    }
    // Stays invisible until IncreaseNumber has finished counting and fades it in.
    if (infoCG) infoCG->SetAlpha(0);
    // After a record this shows the new score, otherwise the earlier best: 900 beating 700 shows
    // 900, while 600 against 700 shows 700.
    if (highScorePreviousTxt && gameController)
        highScorePreviousTxt->SetText(std::to_string(gameController->isNewScore ? gameController->scoreCurrent
                                                                                : gameController->scoreHighPrevious));
    SaveScore();
    CheckShowNewSong();
    if (song) GamesServiceManager::Instance()->OnAddScoreToLeaderBorad(song->idLeaderboard, score);
}

void GameOverManager::Update() {
    // Goes through the button's own listeners, so the back key does the same as a click; without a
    // home button it does nothing.
    if (Input::BackKeyDown() && homeBtn) homeBtn->Invoke();
}

// Waits half a second, counts the label up frame by frame with ticking sounds, then schedules the
// rest of the screen. A score below 1 is written at once, without ticks.
Routine GameOverManager::IncreaseNumber(int score_start, int score_end, Label* txt) {
    co_await WaitForSeconds(0.5f);
    if (score_end < 1) {
        if (txt) txt->SetText(std::to_string(score_end));
    } else {
        time_score_elapsed = 0;
        score_sound_limit_time = 0.06f;
        float shown = static_cast<float>(score_start);
        // A fiftieth of the distance per frame: 1000 points rise by 20 each time. Small and large
        // scores therefore take about the same 50 frames.
        const float vl = static_cast<float>(score_end - score_start) * 20.f / 1000.f;
        while (true) {
            shown += vl;
            if (txt) txt->SetText(FormatN0(std::llround(shown)));
            if (shown >= static_cast<float>(score_end)) break;
            time_score_elapsed += Time::deltaTime();
            if (time_score_elapsed >= score_sound_limit_time) {
                time_score_elapsed = 0;
                // Each tick makes the next wait longer, about 0.06 s, then 0.12 s, then 0.18 s, so
                // the ticking slows down as the count goes on.
                score_sound_limit_time += 0.06f;
                ++ticksPlayed;
                SoundManager::Instance()->PlaySoundFx(AUDIOLIST::count_down);
            }
            co_await NextFrame();
        }
        // Adding up fractions can carry the last step past the target, so the exact score is
        // written at the end.
        if (txt) txt->SetText(FormatN0(score_end));
        time_score_elapsed = 0;
    }
    // Both delays run from the end of the count-up, so the stars come first, at 0.2 s, and the
    // buttons a second after them.
    Invoke("ShowButtonGameOver", 1.2f, [this] { ShowButtonGameOver(); });
    Invoke("ShowStar", 0.2f, [this] { ShowStar(); });
    if (gameController && gameController->isNewScore) {
        if (newScoreObj) newScoreObj->SetActive(true);
        SoundManager::Instance()->PlaySoundFx(AUDIOLIST::claps);
    }
    if (infoCG) infoCG->DoFade(1, 1);
    co_await NextFrame();
}

// Saved values only ever rise here, and a missing one counts as 0. Score and combo are compared
// separately, so the two bests may come from different runs.
void GameOverManager::SaveScore() {
    if (!gameController) return;
    if (DataManager::GetInt(SaveTag::ScoreCurrent, 0) < gameController->scoreCurrent)
        DataManager::SetInt(SaveTag::ScoreCurrent, gameController->scoreCurrent);
    if (DataManager::GetInt(SaveTag::ComboPerfectCurrent, 0) < gameController->maxCombo)
        DataManager::SetInt(SaveTag::ComboPerfectCurrent, gameController->maxCombo);
}

void GameOverManager::CheckShowNewSong() {
    const SongRecord* song = ResultsServices::GetNewSong();
    if (!song) {
        if (newSongObj) newSongObj->SetActive(false);
        return;
    }
    if (newSongObj) newSongObj->SetActive(true);
    if (nameSongTxt) nameSongTxt->SetText(song->displaySong);
    if (playNewSongBtn) {
        // The screen can be enabled again with another offer; without this, one click would also
        // start the earlier song.
        playNewSongBtn->RemoveAllListeners();
        // Id and file name are copied so that the listener does not depend on the record still
        // existing when the button is pressed.
        const int id = song->id;
        std::string file = song->nameSongGetFile;
        playNewSongBtn->AddListener([this, id, file] { PlayNewSong(id, file); });
    }
}

void GameOverManager::PlayNewSong(int songId, std::string nameSongGetFile) {
    Utilities::FxButtonPress(playNewSongBtn ? &playNewSongBtn->transform() : nullptr, true);
    DataManager::SetInt(SaveTag::SongId, songId);
    // Only the id and file name are filled in, which is enough because PlaySongClicked reads just
    // the file name.
    SongRecord offered;
    offered.id = songId;
    offered.nameSongGetFile = std::move(nameSongGetFile);
    PlaySongClicked(offered, [this, songId] {
        SceneLoaderAsync::Instance()->LoadScene("Game", [this, songId] {
            SoundManager::Instance()->StopMusicGame();
            ResultsServices::GetDataSongCurrent();
            // Marked before CountSongs is called below, so this song is part of that count.
            DataManager::SetBool(std::string(SaveTag::CountSongs) + std::to_string(songId), true);
            ResultsServices::TrackingCountMatches();
            ResultsServices::TrackingCountSongs();
            const SongRecord* current = ResultsServices::CurrentSong();
            // Tracking gets at most the first five characters of the file name, or an empty text
            // when there is no current song.
            const std::string name = current ? current->nameSongGetFile.substr(0, 5) : "";
            ResultsServices::TrackingEvent("PlaySong", "NameSong", name);
            // The middle layout is set when exactly two songs in the list are marked as played,
            // this one included.
            if (CountSongs() == 2) ResultsServices::SetModeGamePlayMiddle();
        });
    });
}

// Without a controller the one-star animation plays; three stars fire the trigger "star_3".
void GameOverManager::ShowStar() { SetAnimationStar(gameController ? gameController->starCurrent : 1); }

void GameOverManager::SetAnimationStar(int star) {
    if (animatorStar) animatorStar->SetTrigger("star_" + std::to_string(star));
}

void GameOverManager::ShowButtonGameOver() {
    if (animatorBtn) animatorBtn->SetTrigger("isShow");
}

void GameOverManager::ReplayGame() {
    SoundManager::Instance()->StopMusicGame();
    ResultsServices::GetDataSongCurrent();
    DataManager::SetInt(SaveTag::ReplayCount, DataManager::GetInt(SaveTag::ReplayCount, 0) + 1);
    SceneLoaderAsync::Instance()->LoadScene("Game");
    ResultsServices::TrackingCountMatches();
    ResultsServices::TrackingCountSongs();
}

void GameOverManager::HomeClicked() {
    Utilities::FxButtonPress(homeBtn ? &homeBtn->transform() : nullptr, true);
    SceneLoaderAsync::Instance()->LoadScene("Menu");
    ResultsServices::TrackingEvent("HomeBtnGameOver");
}

void GameOverManager::ShareClicked() {
    Utilities::FxButtonPress(shareBtn ? &shareBtn->transform() : nullptr, true);
    ShareManager::Instance()->Share("Zentrova", "#Zentrova");
    LogInfo("share clicked");
    ResultsServices::TrackingEvent("ShareBtnGameOver");
}

void GameOverManager::LeaderboardClicked() {
    Utilities::FxButtonPress(leaderboardBtn ? &leaderboardBtn->transform() : nullptr, true);
    ResultsServices::TrackingEvent("LeaderboardBtnGameOver");
    const SongRecord* song = ResultsServices::CurrentSong();
    if (!song) return;
    // Id and score are copied into the callback, which holds nothing of this object and so can run
    // after the screen has gone.
    const std::string id = song->idLeaderboard;
    const int score = gameController ? gameController->scoreCurrent : 0;
    GamesServiceManager::Instance()->OnShowLeaderBoard(
        id, [id, score] { GamesServiceManager::Instance()->OnAddScoreToLeaderBorad(id, score); });
}

// Counts the listed songs whose saved flag is set, not the number of plays: a song played five
// times counts once.
int GameOverManager::CountSongs() const {
    int n = 0;
    for (const SongRecord* s : ResultsServices::Songs())
        if (DataManager::GetBool(std::string(SaveTag::CountSongs) + std::to_string(s->id), false)) ++n;
    return n;
}

// The clip reaches the music channel before the callback runs, so the scene load it starts comes
// after that. The record is read only during this call and not kept, which lets PlayNewSong pass a
// local one.
void GameOverManager::PlaySongClicked(const SongRecord& songData, std::function<void()> callback) {
    LoadAudioClipSongAsync(songData.nameSongGetFile, [callback](std::shared_ptr<AudioClip> clip) {
        SoundManager::Instance()->AddClipToMusicChannel(clip);
        if (callback) callback();
    });
}

void GameOverManager::LoadAudioClipSongAsync(const std::string& nameSong,
                                             std::function<void(std::shared_ptr<AudioClip>)> callback) {
    AudioLoader::LoadAsync("Songs/" + nameSong, std::move(callback));
}

}  // namespace zen
