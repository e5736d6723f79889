/*
 * Binds a recycled row to one song and keeps its look in step with the current song. SetData fills
 * the texts, replaces the button listeners and picks the locked or unlocked look; the buttons hand
 * the bound record to static events. Between bindings, two static events of the list controller
 * re-run CheckSongPlay and SelectSong, which both ask IsCurrent. PlaceArtwork fits the disc and
 * the imported mark into the row, and LateUpdate repeats it when the last layout no longer
 * matches.
 */
#include "menu/song_list/song_cell_view.hpp"

#include "platform/storage/app_paths.hpp"
#include "services/song_import/song_importer.hpp"

#include <algorithm>
#include <string>

#include "data/constant.hpp"
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "data/song_record.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "menu/song_list/load_sprites.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {

// Clear space between the disc and the mark, and between the full disc's lower edge (the row
// picture's frame) and the mark, in canvas units.
constexpr float kMarkGap = 5;

}  // namespace

// Compares ids, not pointers, so another record object with the same id still counts. An unbound
// row or no current song gives false.
bool SongCellView::IsCurrent() const {
    const SongRecord* current = SongManager::Instance()->songDataCurrent;
    return songData && current && current->id == songData->id;
}

// Both events are static and the handlers hold this, so each subscription has to be paired with
// its Unsubscribe in OnDisable.
void SongCellView::OnEnable() {
    rotateToken_ = ListSongViewController::rotateArtworkAction.Subscribe([this] { CheckSongPlay(); });
    selectToken_ = ListSongViewController::selectSongFx.Subscribe([this] { SelectSong(); });
}

void SongCellView::OnDisable() {
    ListSongViewController::rotateArtworkAction.Unsubscribe(rotateToken_);
    ListSongViewController::selectSongFx.Unsubscribe(selectToken_);
    rotateToken_ = selectToken_ = 0;
    if (artWorkObj) Tweens::Kill(&artWorkObj->transform());
}

// The row is reused, so a binding has to overwrite or hide what the previous song left. songData
// is stored first because CheckSongPlay and SelectSong read it through IsCurrent.
void SongCellView::SetData(const SongRecord* data, int TotalStar) {
    if (!data) {
        LogInfo("data == null");
        return;
    }
    songData = data;
    const int id = data->id;
    if (nameSongTxt) nameSongTxt->SetText(data->displaySong);
    const bool imported = SongImporter::IsImported(data->nameSongGetFile, AppPaths::PersistentDataPath());
    if (authorTxt) {
        // An import's stored author is a word of ours rather than a name: it is shown in the
        // player's language, and rows reused for other songs show theirs again.
        const bool ours = imported && data->author == SongImporter::kImportedAuthor;
        auto* localized = authorTxt->GetComponent<LocalizeText>();
        if (ours && !localized) localized = LocalizeText::Attach(authorTxt, "IMPORTED_SONG_AUTHOR");
        else if (localized) localized->SetKey(ours ? "IMPORTED_SONG_AUTHOR" : "");
        // Written after the key is cleared, so the song's own author is the last text put on the
        // label.
        if (!ours) authorTxt->SetText(data->author);
    }
    if (auto* art = artWorkObj ? artWorkObj->GetComponent<Image>() : nullptr) {
        SpritePtr sprite = LoadSprites::Instance()->GetSprite(data->nameSongGetFile);
        art->SetSprite(sprite ? sprite : Sprites::Circle());
    }
    if (highScoreTxt) highScoreTxt->SetText(std::to_string(DataManager::GetInt(SaveTag::Key(SaveTag::HighScore, id), 0)));

    if (playGameBtn) {
        // Listeners add up: without this, a reused row would also raise the event for the songs it
        // showed before. The same goes for the buttons below.
        playGameBtn->RemoveAllListeners();
        playGameBtn->AddListener([this, data] {
            Utilities::FxButtonPress(&playGameBtn->transform(), true);
            PlayGameClicked.Raise(data, nullptr, nullptr);
            Utilities::FxButtonPress(&playGameBtn->transform(), false);
        });
    }
    if (playSongsBtn) {
        playSongsBtn->RemoveAllListeners();
        playSongsBtn->AddListener([this, data] {
            PlaySongClicked.Raise(data, nullptr, nullptr);
            Utilities::FxButtonPress(&playSongsBtn->transform(), false);
        });
    }
    if (importedObj) importedObj->SetActive(imported);
    // Runs for shipped songs too, because a row that last showed an import has to get its full
    // disc back.
    PlaceArtwork(imported);
    if (removeSongBtn) {
        removeSongBtn->gameObject().SetActive(imported);
        removeSongBtn->RemoveAllListeners();
        removeSongBtn->AddListener([this, data] {
            Utilities::FxButtonPress(&removeSongBtn->transform(), true);
            RemoveSongClicked.Raise(data);
        });
    }
    CheckSongPlay();
    SelectSong();
    LoadStar(DataManager::GetInt(SaveTag::Key(SaveTag::Star, id), 0));

    // With starUnlock 10, a player with 8 stars sees the lock unless IsSongOwner is stored as true
    // for this id.
    const bool unlocked = TotalStar >= data->starUnlock || DataManager::GetBool(SaveTag::Key(SaveTag::IsSongOwner, id), false);
    if (unlocked) {
        if (starTf) starTf->gameObject().SetActive(true);
        if (lockSongObj) lockSongObj->SetActive(false);
        if (playGameBtn) playGameBtn->gameObject().SetActive(true);
        if (newObj) newObj->SetActive(DataManager::GetBool(SaveTag::Key(SaveTag::isNewSong, id), true));
    } else {
        if (starTf) starTf->gameObject().SetActive(false);
        if (lockSongObj) lockSongObj->SetActive(true);
        if (playGameBtn) playGameBtn->gameObject().SetActive(false);
        if (lockStarTxt)
            lockStarTxt->SetText(Utilities::GetLocalizeParameter(LocalizeText::Text("UNLOCK_SONG_WITH"),
                                                                 std::to_string(data->starUnlock)));
        if (diamondPriceTxt) diamondPriceTxt->SetText(std::to_string(data->diamondUnlock));
        if (buySongWithDiamondBtn) {
            buySongWithDiamondBtn->RemoveAllListeners();
            buySongWithDiamondBtn->AddListener([this, data] {
                Utilities::FxButtonPress(&buySongWithDiamondBtn->transform(), true);
                BuySongWithDiamondClicked.Raise(data, [this] { BuySongWithDiamondSuccess(); });
            });
        }
        if (newObj) newObj->SetActive(false);
    }
    if (leaderboardBtn) {
        leaderboardBtn->RemoveAllListeners();
        leaderboardBtn->AddListener([this, data] {
            leaderboardClicked.Raise(data);
            Utilities::FxButtonPress(&leaderboardBtn->transform(), true);
        });
    }
}

void SongCellView::LateUpdate() {
    if (!laidOutImported_ || !importedObj || !importedObj->activeSelf()) return;
    auto* mark = importedObj->GetComponent<Label>();
    auto* rt = importedObj->GetComponent<RectTransform>();
    if (!mark || !rt) return;
    const Canvas* canvas = rt->canvas();
    const float scale = canvas ? canvas->frameScaleFactor() : 1.f;
    // An exact float comparison is enough, as laidOutScale_ is a copy of the same reading.
    // PlaceArtwork stores both values again, so the layout is redone once per change.
    if (mark->text() != laidOutMark_ || scale != laidOutScale_) PlaceArtwork(true);
}

void SongCellView::PlaceArtwork(bool imported) {
    auto* disc = artWorkObj ? artWorkObj->GetComponent<RectTransform>() : nullptr;
    auto* markRt = importedObj ? importedObj->GetComponent<RectTransform>() : nullptr;
    auto* mark = importedObj ? importedObj->GetComponent<Label>() : nullptr;
    auto* row = gameObject().GetComponent<RectTransform>();
    if (!disc || !markRt || !mark || !row) return;
    auto* remove = removeSongBtn ? removeSongBtn->gameObject().GetComponent<RectTransform>() : nullptr;
    // Taken once, before anything moves. Read again after an import's layout, the smaller disc
    // would pass for the full one and shrink with each call.
    if (!placementsKept_) {
        discPosition_ = disc->anchoredPosition();
        discSize_ = disc->sizeDelta();
        if (remove) removePosition_ = remove->anchoredPosition();
        markFontSize_ = mark->fontSize();
        placementsKept_ = true;
    }
    laidOutImported_ = imported;
    if (!imported) {
        disc->SetAnchoredPosition(discPosition_);
        disc->SetSizeDelta(discSize_);
        if (remove) remove->SetAnchoredPosition(removePosition_);
        return;
    }
    // The disc is centred on the row's middle; the mark is placed from the row's bottom edge.
    const Canvas* canvas = markRt->canvas();
    const float scale = canvas ? canvas->frameScaleFactor() : 1.f;
    // Heights count from the row's bottom edge. With the builder's 200 high row and 160 disc at y
    // 0, rowMiddle is 100, discTop 180 and markBottom 100 - 80 + 5 = 25.
    const float rowMiddle = row->sizeDelta().y / 2;
    const float discTop = rowMiddle + discPosition_.y + discSize_.y / 2;
    const float markBottom = rowMiddle + discPosition_.y - discSize_.y / 2 + kMarkGap;
    // The mark keeps within the full disc's width: a long word is set a little smaller. Its height
    // is that of the picture as drawn at this scale, marks above and dots below included.
    mark->SetAlignment(TextAnchor::LowerCenter);
    // Back to the template's size first, or a word shrunk earlier would keep later, shorter ones
    // small.
    mark->SetFontSize(markFontSize_);
    const Rect box{0, 0, markRt->sizeDelta().x, markRt->sizeDelta().y};
    Rect picture = mark->PictureRect(box, scale);
    // Ends at the first size that fits, or once the size is no longer above 60 % of the
    // template's: from 22 the limit is 13.2, so 14 still steps down to 13 and the loop stops
    // there.
    while (picture.width > discSize_.x && mark->fontSize() > markFontSize_ * 0.6f) {
        mark->SetFontSize(mark->fontSize() - 1);
        picture = mark->PictureRect(box, scale);
    }
    const float markTop = markBottom + picture.height;
    // The disc keeps its top edge and its bottom moves up. A mark picture 20 high gives markTop 45
    // and a diameter of 180 - 45 - 5 = 130; a tall mark can't push it below half the full size,
    // here 80.
    const float diameter = std::max(discSize_.y / 2, discTop - markTop - kMarkGap);
    markRt->Place({0, 0}, {discPosition_.x, markBottom + picture.height / 2},
                  {std::max(box.width, picture.width), picture.height});
    // From bottom-edge heights back to an offset from the row's middle: 180 - 65 - 100 = 15 for
    // the 130 disc.
    disc->SetAnchoredPosition({discPosition_.x, discTop - diameter / 2 - rowMiddle});
    disc->SetSizeDelta({diameter, diameter});
    // The remove button stays on the smaller disc's upper right.
    if (remove) remove->SetAnchoredPosition({removePosition_.x - (discSize_.x - diameter) / 2, removePosition_.y});
    laidOutMark_ = mark->text();
    laidOutScale_ = scale;
}

// With star 3, slots 1 to 3 show child 1 and slots 4 and 5 child 0. Above 5 all five are filled; a
// slot lacking either child is skipped.
void SongCellView::LoadStar(int star) {
    if (!starTf) return;
    for (int n = 1; n <= 5 && n <= starTf->childCount(); ++n) {
        Transform* slot = starTf->GetChild(n - 1);
        if (slot->childCount() < 2) continue;
        slot->GetChild(0)->gameObject().SetActive(n > star);
        slot->GetChild(1)->gameObject().SetActive(n <= star);
    }
}

void SongCellView::CheckSongPlay() {
    if (IsCurrent()) {
        // A running spin is left alone, since bindings and events call this repeatedly.
        if (artWorkObj && !Tweens::IsTweening(&artWorkObj->transform())) {
            Transform& t = artWorkObj->transform();
            // The target is a full turn from the current angle, for example 30 to -330, so start
            // and end look alike and the loop restarts without a jump. FastBeyond360 keeps the
            // turn, which a shortest-path rotation would reduce to nothing.
            const float z = t.localEulerAngles().z;
            Tweens::LocalRotate(t, {0, 0, z - 360.f}, Constant::durationRotateArtWork, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart)
                .SetLink(artWorkObj);
        }
        if (playObj) playObj->SetActive(false);
        if (stopObj) stopObj->SetActive(true);
    } else {
        if (artWorkObj) Tweens::Kill(&artWorkObj->transform());
        if (playObj) playObj->SetActive(true);
        if (stopObj) stopObj->SetActive(false);
    }
}

void SongCellView::SelectSong() {
    const Color c = IsCurrent() ? selectedColor : unselectColor;
    for (Image* img : selectImages)
        if (img) img->SetColor(c);
}

// Handed over as the callback of BuySongWithDiamondClicked. It gives the row its unlocked look
// without a new SetData, and the stored flag makes later bindings take the unlocked branch
// whatever the star total.
void SongCellView::BuySongWithDiamondSuccess() {
    LogInfo("Buy song with diamond success!!!");
    if (starTf) starTf->gameObject().SetActive(true);
    if (lockSongObj) lockSongObj->SetActive(false);
    if (playGameBtn) playGameBtn->gameObject().SetActive(true);
    if (songData) DataManager::SetBool(SaveTag::Key(SaveTag::IsSongOwner, songData->id), true);
}

}  // namespace zen
