/*
 * Feeds the menu's song list and acts on what its rows report: previews, purchases, leaderboards
 * and game starts. Start fills listSongs with pointers into SongManager's records and subscribes
 * to the static events of SongCellView; the scroller then pulls its rows through the data source
 * methods. Previews go through SongCellView_PlaySongClicked, and game starts end in
 * PlayGameWithSongData, which loads the music and then the scene. When the library's records are
 * added, removed or moved, GetListSongs and then LoadDataScroll must run again.
 */
#include "menu/song_list/list_song_view_controller.hpp"

#include <algorithm>

#include "data/constant.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "data/song_record.hpp"
#include "menu/disc/change_color_menu.hpp"
#include "menu/disc/disc_menu.hpp"
#include "menu/hub/menu_manager.hpp"
#include "menu/mode_choice/choose_your_mode.hpp"
#include "menu/song_list/load_sprites.hpp"
#include "menu/song_list/song_cell_view.hpp"
#include "platform/audio/audio_channel.hpp"
#include "platform/audio/audio_loader.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/scroll_list.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/leaderboards/games_service_manager.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen {

// Either the owner flag or enough stars opens a song. With starUnlock 30, a total of 30 is enough,
// while 29 needs the flag.
bool ListSongViewController::IsUnlocked(const SongRecord& song, int totalStar) {
    return DataManager::GetBool(SaveTag::Key(SaveTag::IsSongOwner, song.id), false) || totalStar >= song.starUnlock;
}

void ListSongViewController::Start() {
    if (scroller) scroller->SetDataSource(this);
    // Read before the list loads, because GetCellView hands this total to the rows.
    TotalStar = GameManager::Instance()->GetTotalStar();
    GetListSongs([this] { LoadDataScroll(); });

    playGameToken_ = SongCellView::PlayGameClicked.Subscribe(
        [this](const SongRecord* s, SongCellView::Callback, SongCellView::Callback) { SongCellView_PlayGameClicked(s); });
    playSongToken_ = SongCellView::PlaySongClicked.Subscribe(
        [this](const SongRecord* s, SongCellView::Callback, SongCellView::Callback) { SongCellView_PlaySongClicked(s); });
    buyToken_ = SongCellView::BuySongWithDiamondClicked.Subscribe(
        [this](const SongRecord* s, SongCellView::Callback ok) { SongCellView_BuySongWithDiamondClicked(s, ok); });
    boardToken_ = SongCellView::leaderboardClicked.Subscribe([this](const SongRecord* s) { SongCellView_leaderboardClicked(s); });
    subscribed_ = true;
    if (playGameInDiscBtn) playGameInDiscBtn->AddListener([this] { CheckConditionPlaySong(); });

    const SongRecord* current = SongManager::Instance()->songDataCurrent;
    // Rows are positions in the list: an id is one only while no song before it is left out.
    int row = 0;
    for (std::size_t i = 0; i < listSongs.size(); ++i)
        if (listSongs[i] == current) row = static_cast<int>(i);
    // Aims one row above the current song, so that its neighbour shows too: row 5 jumps to 4, and
    // row 0 stays at 0.
    const int jump = std::max(0, row - 1);
    if (scroller && !listSongs.empty()) scroller->JumpToDataIndex(jump, 0, true, 0);
    Invoke("GetSongLastSession", 0.5f, [this] { GetSongLastSession(); });
}

// The events are static and outlive this object, while their handlers capture this; a handler left
// behind would run on a destroyed controller. The flag covers an object destroyed before Start,
// whose tokens were never set.
void ListSongViewController::OnDestroy() {
    if (!subscribed_) return;
    SongCellView::PlayGameClicked.Unsubscribe(playGameToken_);
    SongCellView::PlaySongClicked.Unsubscribe(playSongToken_);
    SongCellView::BuySongWithDiamondClicked.Unsubscribe(buyToken_);
    SongCellView::leaderboardClicked.Unsubscribe(boardToken_);
    subscribed_ = false;
}

// Counts listData, not listSongs, so a refreshed song list changes the row count only after
// LoadDataScroll.
int ListSongViewController::GetNumberOfCells(ScrollList&) { return static_cast<int>(listData.size()); }

float ListSongViewController::GetCellViewSize(ScrollList&, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(listData.size())) return songCellHeight;
    return listData[static_cast<std::size_t>(dataIndex)].Height;
}

GameObject* ListSongViewController::GetCellView(ScrollList& list, int dataIndex, int) {
    GameObject* cell = list.DequeueCell(songCellViewPrefab);
    if (!cell) return nullptr;
    // An index outside listSongs leaves the cell unbound instead of reading past the vector.
    if (auto* view = cell->GetComponent<SongCellView>();
        view && dataIndex >= 0 && dataIndex < static_cast<int>(listSongs.size()))
        view->SetData(listSongs[static_cast<std::size_t>(dataIndex)], TotalStar);
    return cell;
}

void ListSongViewController::GetListSongs(const std::function<void()>& callbackSuccess) {
    // These are addresses inside the library's vector. Adding or erasing a record there can leave
    // them dangling, so they are all collected afresh. The callback runs before this method
    // returns.
    listSongs.clear();
    for (const SongRecord& s : SongManager::Instance()->listSongsData) listSongs.push_back(&s);
    if (callbackSuccess) callbackSuccess();
}

void ListSongViewController::LoadDataScroll() {
    listData.clear();
    BaseDataCollectionRow row;
    row.Height = songCellHeight;
    for (std::size_t i = 0; i < listSongs.size(); ++i) listData.push_back(row);
    if (emptyListTxt) emptyListTxt->gameObject().SetActive(listSongs.empty());
    if (listSongs.empty()) LogWarning("The song library is empty: the song list has no rows");
    if (scroller) scroller->ReloadData(false);
}

// Counts the library's songs that have been started at least once; PlayGameWithSongData sets the
// flag. A song started twice counts once, and one no longer in the library not at all.
int ListSongViewController::CountSongs() const {
    int n = 0;
    for (const SongRecord& s : SongManager::Instance()->listSongsData)
        n += DataManager::GetBool(SaveTag::Key(SaveTag::CountSongs, s.id), false) ? 1 : 0;
    return n;
}

// Despite its name, the argument is used as a row position, and callers must pass one: the two
// differ once an earlier song is left out.
void ListSongViewController::JumpToId(int idSong) {
    if (scroller) scroller->JumpToDataIndex(idSong, 0, true, 1.0f, Ease::InBack);
}

void ListSongViewController::StopSongInMenu() { SoundManager::Instance()->musicChannel->Stop(); }

void ListSongViewController::LoadAudioClipSongAsync(const std::string& nameSong,
                                                    std::function<void(std::shared_ptr<AudioClip>)> callbackSuccess) {
    if (!gameObject().activeInHierarchy()) return;
    auto request = AudioLoader::LoadAsync("Songs/" + nameSong);
    StartCoroutine([request, cb = std::move(callbackSuccess)]() -> Routine {
        auto done = [request] { return request->isDone(); };
        co_await WaitUntil(done);
        // The clip may be null when loading failed, so the callback has to check it.
        if (cb) cb(request->clip());
    });
}

// Treats the current song as if its row had been pressed. The events go out at once here, ahead of
// those StartPreview raises when the music is ready.
void ListSongViewController::GetSongLastSession() {
    const SongRecord* current = SongManager::Instance()->songDataCurrent;
    if (!current) return;
    SongCellView_PlaySongClicked(current);
    rotateArtworkAction.Raise();
    selectSongFx.Raise();
}

void ListSongViewController::SongCellView_PlaySongClicked(const SongRecord* song) {
    if (!song) return;
    DataManager::SetInt(SaveTag::SongId, song->id);
    SongManager::Instance()->songDataCurrent = song;
    // Numbers each preview so that only the latest one reaches the speakers. If song A gets 1 and
    // song B gets 2 before A has loaded, A's coroutine wakes, finds 1 against 2 and stops.
    const int request = ++previewRequest_;
    const std::string name = song->nameSongGetFile;
    if (!gameObject().activeInHierarchy()) return;
    // The music starts from the song's first seconds, decoded at once; the whole song, decoding
    // beside them, takes their place at the same moment of the music when it is ready.
    auto head = AudioLoader::LoadAsync("Songs/" + name, {}, kPreviewHeadSeconds);
    auto whole = AudioLoader::LoadAsync("Songs/" + name);
    StartCoroutine([this, request, name, head, whole]() -> Routine {
        auto ready = [head, whole] { return head->isDone() || whole->isDone(); };
        co_await WaitUntil(ready);
        if (request != previewRequest_ || startingGame_) co_return;
        // When the whole song is ready first, it plays directly and no swap is needed later.
        const bool wholeFirst = whole->isDone() && whole->clip();
        StartPreview(name, wholeFirst ? whole->clip() : head->clip());
        if (wholeFirst || !head->clip()) co_return;
        auto wholeDone = [whole] { return whole->isDone(); };
        co_await WaitUntil(wholeDone);
        AudioChannel* music = SoundManager::Instance()->musicChannel.get();
        // Checked again, since much can happen during the second wait: another song picked, a game
        // starting, a failed load, or other music put on the channel. Replacing the clip would be
        // wrong in each case.
        if (request != previewRequest_ || startingGame_ || !whole->clip() || music->clip() != head->clip()) co_return;
        // Position and play state are read before the clip is replaced and then put back. Both
        // clips begin at the song's start, so a preview 1 second in goes on at 1 second of the
        // whole song.
        const double at = music->time();
        const bool playing = music->isPlaying();
        music->SetClip(whole->clip());
        music->SetTime(at);
        music->SetLoop(true);
        if (playing) music->Play();
    });
}

void ListSongViewController::StartPreview(const std::string& name, std::shared_ptr<AudioClip> clip) {
    if (artworkDiscImg) artworkDiscImg->SetSprite(LoadSprites::Instance()->GetSprite(name));
    if (!clip) LogWarning("Music Songs/" + name + " is missing or not audio; the preview keeps the previous music");
    SoundManager* sound = SoundManager::Instance();
    sound->FadeInVolume(0, 1, 2);
    sound->PlaySong(clip, 1.0f, true);
    if (discMenu) discMenu->FeelBeatDisc();
    rotateArtworkAction.Raise();
    selectSongFx.Raise();
    if (changeColorMenu) changeColorMenu->ChangeSetColor();
    if (loadingObj) loadingObj->SetActive(false);
    // Counts previews that got this far, including those without a clip.
    ++previewsCompleted;
}

// Takes the price if the saved balance covers it: with a price of 50, a balance of 50 passes and
// 49 gets the notice. Nothing here marks the song as owned; the success is passed to the row's
// callback, before the menu is refreshed.
void ListSongViewController::SongCellView_BuySongWithDiamondClicked(const SongRecord* song,
                                                                    const std::function<void()>& callbackSuccess) {
    if (!song) return;
    GameManager* gm = GameManager::Instance();
    if (DataManager::GetInt(SaveTag::Diamond, 0) < song->diamondUnlock) {
        Utilities::ShowNotice(LocalizeText::Text("NOT_ENOUGH_GEM"), 1.5f);
        return;
    }
    gm->AddDiamond(-song->diamondUnlock);
    if (callbackSuccess) callbackSuccess();
    Utilities::ShowNotice(LocalizeText::Text("BUY_SUCCESS"), 1.5f);
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::get_gem);
    if (menuManager) menuManager->RefreshUI();
}

void ListSongViewController::SongCellView_PlayGameClicked(const SongRecord* song) {
    if (!song) return;
    DataManager::SetInt(SaveTag::SongId, song->id);
    // With fewer than two songs started so far, the mode panel is skipped. PlayGameWithSongData
    // picks the mode for these early runs itself while auto_change_mode is on.
    if (CountSongs() < 2) {
        PlayGameWithSongData(song);
        return;
    }
    ChooseYourMode([this, song] { PlayGameWithSongData(song); });
}

void ListSongViewController::CheckConditionPlaySong() {
    const SongRecord* current = SongManager::Instance()->songDataCurrent;
    if (!current) {
        LogWarning("No current song to play (the library is empty)");
        return;
    }
    if (!IsUnlocked(*current, TotalStar)) {
        Utilities::ShowNotice(LocalizeText::Text("LOCK_SONG"), 1.5f);
        return;
    }
    // The same limit as in SongCellView_PlayGameClicked; the two should change together.
    if (CountSongs() <= 1) {
        PlayGameWithSongData(current);
        return;
    }
    ChooseYourMode([this, current] { PlayGameWithSongData(current); });
}

// Offers the mode panel, or runs the callback at once when auto_change_mode is off or there is no
// panel. Otherwise the callback is handed to the panel after the fade-in, and the game starts only
// when the panel calls it.
void ListSongViewController::ChooseYourMode(std::function<void()> callback) {
    if (!DataManager::GetBool(SaveTag::auto_change_mode, true) || !chooseYourModeObj) {
        if (callback) callback();
        return;
    }
    GameObject* panel = chooseYourModeObj;
    Utilities::FadeInPanel(panel, 0.2f, [panel, callback = std::move(callback)] {
        // The word class is needed: inside this controller the plain name means the method
        // ChooseYourMode, which hides the type.
        if (auto* mode = panel->GetComponent<class ChooseYourMode>()) mode->SetData(callback);
    });
}

void ListSongViewController::PlayGameWithSongData(const SongRecord* songData) {
    if (!songData || startingGame_) return;
    // Stays set from here on. It turns away a second start while the music loads, and makes
    // waiting preview coroutines stop instead of playing over the start.
    startingGame_ = true;
    StopSongInMenu();
    const std::string name = songData->nameSongGetFile;
    LoadAudioClipSongAsync(name, [this, songData, name](std::shared_ptr<AudioClip> clip) {
        if (!clip) LogWarning("Music Songs/" + name + " is missing or not audio; the run has no music");
        SceneLoaderAsync::Instance()->LoadScene("Game", [this, songData, clip, name] {
            // A press on a row's play button has stored only the song's id, so the current song is
            // set here for the game.
            SongManager::Instance()->songDataCurrent = songData;
            SoundManager* sound = SoundManager::Instance();
            if (clip) {
                sound->AddClipToMusicChannel(clip);
            } else {
                // Without this the channel would still hold the menu preview's clip during a run
                // that has no music.
                sound->musicChannel->Stop();
                sound->musicChannel->SetClip(nullptr);
            }
            sound->musicChannel->Stop();
            // Must come before CountSongs below, so that the count includes the song being
            // started.
            DataManager::SetBool(SaveTag::Key(SaveTag::CountSongs, songData->id), true);
            AnalyticsTracker* analytics = AnalyticsTracker::Instance();
            analytics->TrackingCountSongs();
            analytics->TrackingCountMatches();
            // Sends at most the first five characters; a shorter name goes whole.
            analytics->TrackingEvent("PlaySong", "NameSong", name.substr(0, 5));
            GameManager* gm = GameManager::Instance();
            if (DataManager::GetBool(SaveTag::auto_change_mode, true)) {
                const int count = CountSongs();
                // The first song ever started gives a count of 1 and normal mode, a second one
                // gives 2 and middle. From 3 on, modeGamePlay keeps the value it already has.
                if (count == 1) gm->modeGamePlay = ModeGamePlay::normal;
                else if (count == 2) gm->modeGamePlay = ModeGamePlay::middle;
            } else {
                const int m = DataManager::GetInt(SaveTag::mode_main, 0);
                // Only a stored 0, 1 or 2 is cast to the enum; any other number becomes both.
                gm->modeGamePlay = m >= 0 && m <= 2 ? static_cast<ModeGamePlay>(m) : ModeGamePlay::both;
            }
        });
    });
}

void ListSongViewController::SongCellView_leaderboardClicked(const SongRecord* song) {
    if (song) GamesServiceManager::Instance()->OnShowLeaderBoard(song->idLeaderboard);
}

}  // namespace zen
