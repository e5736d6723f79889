#pragma once
// The menu's song list: the data source of the recycling list (one row per song of the library),
// previews (music, disc artwork and beat pulse, row highlight, colour theme), buying locked songs
// with diamonds, the mode choice and starting a run through the scene loader.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/base_data_collection_row.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/ui/scroll_list_data_source.hpp"

namespace zen {

class SongRecord;
class AudioClip;
class ChangeColorMenu;
class MenuManager;
class DiscMenu;
class ScrollList;
class GameObject;
class Button;
class Image;
class Label;

class ListSongViewController : public Component, public ScrollListDataSource {
public:
    using RotateArtworkAction = Event<>;
    using SelectSongFx = Event<>;
    /// Every active row re-checks whether it shows the current song.
    static inline RotateArtworkAction rotateArtworkAction;
    static inline SelectSongFx selectSongFx;

    /// Resource path of the row template; its layout height is every row's height.
    static constexpr const char* kSongCellPath = "Prefabs/Menu/SongCellView";

    GameObject* chooseYourModeObj = nullptr;
    ChangeColorMenu* changeColorMenu = nullptr;
    MenuManager* menuManager = nullptr;
    DiscMenu* discMenu = nullptr;
    ScrollList* scroller = nullptr;
    /// Row template path and its layout height (canvas units).
    std::string songCellViewPrefab = kSongCellPath;
    float songCellHeight = 220;
    GameObject* loadingObj = nullptr;
    Button* playGameInDiscBtn = nullptr;
    Image* artworkDiscImg = nullptr;
    /// Shown over the list when the library has no songs.
    Label* emptyListTxt = nullptr;
    std::vector<BaseDataCollectionRow> listData;
    /// The library in its order (row i shows listSongs[i]).
    std::vector<const SongRecord*> listSongs;
    int TotalStar = 0;

    void Start() override;
    void OnDestroy() override;

    // The list view's data source.
    int GetNumberOfCells(ScrollList& list) override;
    float GetCellViewSize(ScrollList& list, int dataIndex) override;
    GameObject* GetCellView(ScrollList& list, int dataIndex, int cellIndex) override;

    void GetListSongs(const std::function<void()>& callbackSuccess);
    void LoadDataScroll();
    /// Distinct songs of the library started at least once.
    int CountSongs() const;
    /// Scrolls so that data index idSong is at the top, over 1 s, easing in back.
    void JumpToId(int idSong);
    /// The disc's play button: lock test, mode choice, then the run.
    void CheckConditionPlaySong();
    /// Starts a run with the song without further checks. A second request while one is on its way
    /// is ignored (one press, one run).
    void PlayGameWithSongData(const SongRecord* songData);
    void GetSongLastSession();
    /// "Songs/" + nameSong loaded off the main thread; the callback gets the clip, or null when the
    /// resource is missing or not audio. Polled once per frame; stops with this component.
    void LoadAudioClipSongAsync(const std::string& nameSong, std::function<void(std::shared_ptr<AudioClip>)> callbackSuccess);
    void StopSongInMenu();
    /// Shows the mode panel (when auto_change_mode is on) and runs callback from its start button.
    void ChooseYourMode(std::function<void()> callback);

    // Row event handlers.
    void SongCellView_PlayGameClicked(const SongRecord* song);
    void SongCellView_PlaySongClicked(const SongRecord* song);
    void SongCellView_BuySongWithDiamondClicked(const SongRecord* song, const std::function<void()>& callbackSuccess);
    void SongCellView_leaderboardClicked(const SongRecord* song);

    /// A run start is on its way (music loading or the scene loader running).
    bool isStartingGame() const { return startingGame_; }
    /// Previews started and completed (tests, diagnostics).
    int previewsCompleted = 0;

    /// Seconds of a song decoded first for its preview.
    static constexpr double kPreviewHeadSeconds = 6.0;

private:
    /// Music, disc, highlight and theme of a preview whose music has loaded (clip may be null).
    void StartPreview(const std::string& name, std::shared_ptr<AudioClip> clip);
    static bool IsUnlocked(const SongRecord& song, int totalStar);
    EventToken playGameToken_ = 0, playSongToken_ = 0, buyToken_ = 0, boardToken_ = 0;
    bool subscribed_ = false;
    bool startingGame_ = false;
    /// Only the latest preview request may start its music.
    int previewRequest_ = 0;
};

}  // namespace zen
