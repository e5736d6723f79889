#pragma once
// One row of the song list: name, author, best score, stars, the lock with its star requirement
// and diamond price, the new-song tag, preview / play / leaderboard buttons, the spinning artwork
// of the current song and the row highlight. Rows are recycled: SetData rebinds everything.
#include <functional>
#include <string>
#include <vector>

#include "data/base_collection_row.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class SongRecord;
class Button;
class Label;
class Image;
class GameObject;
class Transform;

class SongCellView : public BaseCollectionRow {
public:
    using Callback = std::function<void()>;
    using PlayGameAction = Event<const SongRecord*, Callback, Callback>;
    using PlaySongAction = Event<const SongRecord*, Callback, Callback>;
    using BuySongWithDiamond = Event<const SongRecord*, Callback>;
    using LeaderboardAction = Event<const SongRecord*>;
    using RemoveSongAction = Event<const SongRecord*>;

    /// Raised by the rows, handled by the list controller.
    static inline PlayGameAction PlayGameClicked;
    static inline PlaySongAction PlaySongClicked;
    static inline BuySongWithDiamond BuySongWithDiamondClicked;
    static inline LeaderboardAction leaderboardClicked;
    /// The remove button of an imported song's row (the import entry asks and removes).
    static inline RemoveSongAction RemoveSongClicked;

    const SongRecord* songData = nullptr;
    Button* playGameBtn = nullptr;
    Button* playSongsBtn = nullptr;
    Label* nameSongTxt = nullptr;
    Label* authorTxt = nullptr;
    Label* highScoreTxt = nullptr;
    GameObject* artWorkObj = nullptr;
    /// Five slots; child 0 of each is the empty star, child 1 the earned one.
    Transform* starTf = nullptr;
    GameObject* lockSongObj = nullptr;
    Label* lockStarTxt = nullptr;
    Button* buySongWithDiamondBtn = nullptr;
    Label* diamondPriceTxt = nullptr;
    Button* leaderboardBtn = nullptr;
    GameObject* playObj = nullptr;
    GameObject* stopObj = nullptr;
    GameObject* newObj = nullptr;
    GameObject* importedObj = nullptr;  // marks a song the player imported
    Button* removeSongBtn = nullptr;    // on imported songs' rows only
    Color unselectColor = Color(0.16f, 0.12f, 0.34f, 0.85f);
    Color selectedColor = Color(0.55f, 0.2f, 0.75f, 0.95f);
    std::vector<Image*> selectImages;

    /// Binds the row to a song; a missing song is logged as "data == null" and leaves the row.
    void SetData(const SongRecord* songData, int TotalStar);
    /// Slots 1..5: earned when n <= star, empty otherwise.
    void LoadStar(int star);
    /// Spins the artwork and shows the stop icon while this row's song is current.
    void CheckSongPlay();
    /// Highlight colour of the current song's row.
    void SelectSong();
    void BuySongWithDiamondSuccess();

    void OnEnable() override;
    void OnDisable() override;
    /// Keeps the mark's layout up to date when its text (the language) or the canvas scale changes.
    void LateUpdate() override;

private:
    bool IsCurrent() const;
    /// Shipped songs' rows show the full disc; an imported song's row makes room under a smaller
    /// disc for the mark, sized from the mark's picture as it is drawn.
    void PlaceArtwork(bool imported);
    EventToken rotateToken_ = 0;
    EventToken selectToken_ = 0;
    // The template's placements of the disc, the remove button and the mark, taken before the
    // first change; and what the mark's layout was made for.
    bool placementsKept_ = false;
    Vec2 discPosition_, discSize_, removePosition_;
    float markFontSize_ = 0;
    bool laidOutImported_ = false;
    std::string laidOutMark_;
    float laidOutScale_ = 0;
};

}  // namespace zen
