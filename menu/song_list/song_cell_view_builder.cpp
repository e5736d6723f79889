/*
 * Builds the song list's row in code and registers it as a template under the list controller's
 * path. Build creates the objects and stores their pointers in SongCellView, whose methods later
 * fill and switch them; until then the row has its unlocked, not-current look. Child order and
 * starting placements matter, since SongCellView finds the stars by index and takes the disc, mark
 * and remove button as placed here for its measurements.
 */
#include "menu/song_list/song_cell_view_builder.hpp"

#include "menu/popups/popup_frame.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "menu/song_list/song_cell_view.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/localize_text.hpp"

namespace zen {
namespace {

// A missing picture becomes a plain white one, so the image is still drawn in its tint.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

// pos is the box's centre, measured from the middle of the parent's left edge: 395 with a width of
// 370 spans x 210 to 580. The label takes no presses, so they reach what lies beneath.
Label* LeftLabel(const char* name, GameObject* parent, float size, Vec2 pos, Vec2 box, Color c) {
    Label* l = UiBuilder::CreateLabel(name, parent, "", size, {0, 0.5f}, pos, box, c);
    l->SetAlignment(TextAnchor::MiddleLeft);
    l->SetWrap(false);
    l->SetRaycastTarget(false);
    return l;
}

}  // namespace

// A template already registered under the path is kept, so a later call changes nothing.
void SongCellViewBuilder::Register() {
    if (!Templates::Has(ListSongViewController::kSongCellPath))
        Templates::Register(ListSongViewController::kSongCellPath, &SongCellViewBuilder::Build);
}

GameObject* SongCellViewBuilder::Build() {
    GameObject* root = GameObject::Create("SongCellView");
    // Anchored to the parent's top middle with its centre 100 below, so the row's upper edge meets
    // the parent's.
    root->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -kHeight / 2}, {kWidth, kHeight});
    auto* v = root->AddComponent<SongCellView>();
    auto* bg = root->AddComponent<Image>();
    bg->SetSprite(Pic("UI/panel_row"));
    // Takes the component's default colour, so v has to be added first. Being in selectImages, the
    // background is what SelectSong recolours.
    bg->SetColor(v->unselectColor);
    v->selectImages.push_back(bg);

    // The artwork disc at the left, spinning while the song is current.
    Image* art = UiBuilder::CreateImage("artWorkObj", root, Sprites::Circle(), {0, 0.5f}, {105, 0}, {160, 160});
    art->SetRaycastTarget(false);
    v->artWorkObj = &art->gameObject();
    Image* newTag = UiBuilder::CreateImage("newObj", root, Pic("UI/badge_new"), {0, 1}, {70, -30}, {110, 48},
                                           MenuStyle::Accent());
    newTag->SetRaycastTarget(false);
    v->newObj = &newTag->gameObject();
    // The box is wider than the 160 disc; PlaceArtwork shrinks the word towards the disc's width
    // and replaces this position and size.
    Label* mine = UiBuilder::CreateLabel("importedObj", root, "", 22, {0, 0}, {105, 26}, {200, 36}, MenuStyle::Violet());
    mine->SetFont(MenuStyle::BoldFont);
    mine->SetWrap(false);  // one line under the disc in every language ("MA CHANSON")
    mine->SetRaycastTarget(false);
    LocalizeText::Attach(mine, "IMPORTED_SONG");
    // Hidden until SetData binds an imported song, like the remove button below.
    mine->gameObject().SetActive(false);
    v->importedObj = &mine->gameObject();
    // An imported song's row can be removed: a small round button on the artwork's upper right.
    v->removeSongBtn = UiBuilder::CreateButton("removeSongBtn", root, "", {0, 1}, {172, -34}, {60, 60},
                                               MenuStyle::Accent(), Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &v->removeSongBtn->gameObject(), Pic("UI/icon_close"), {0.5f, 0.5f}, {0, 0}, {34, 34})
        ->SetRaycastTarget(false);
    v->removeSongBtn->gameObject().SetActive(false);

    // Text column from x 210 to 580: name; author and best score; stars or the lock's requirement.
    v->nameSongTxt = LeftLabel("nameSongTxt", root, 46, {395, 52}, {370, 60}, Color::White());
    v->nameSongTxt->SetFont(MenuStyle::BoldFont);
    // Ends at 322 + 112 = 434, which leaves room for the trophy from 446 and the score from 483 to
    // 573.
    v->authorTxt = LeftLabel("authorTxt", root, 27, {322, 2}, {224, 44}, MenuStyle::Dim());
    UiBuilder::CreateImage("bestIcon", root, Pic("UI/icon_trophy"), {0, 0.5f}, {462, 2}, {32, 32}, MenuStyle::Cyan())
        ->SetRaycastTarget(false);
    v->highScoreTxt = LeftLabel("highScoreTxt", root, 27, {528, 2}, {90, 44}, MenuStyle::Cyan());

    // Five star slots: child 0 empty, child 1 earned.
    GameObject* stars = UiBuilder::CreateBox("starTf", root, {0, 0.5f}, {310, -50}, {200, 42});
    // Slot centres at 20, 60, 100, 140 and 180, each slot 40 wide, fill the 200 wide box exactly.
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = UiBuilder::CreateBox("star" + std::to_string(i + 1), stars, {0, 0.5f}, {20 + i * 40.f, 0},
                                                {40, 40});
        // LoadStar picks the images by child index, so the empty star has to be created before the
        // full one.
        UiBuilder::CreateImage("empty", slot, Pic("UI/star_empty"), {0.5f, 0.5f}, {0, 0}, {38, 38})->SetRaycastTarget(false);
        UiBuilder::CreateImage("full", slot, Pic("UI/star_full"), {0.5f, 0.5f}, {0, 0}, {38, 38})->SetRaycastTarget(false);
    }
    v->starTf = &stars->transform();

    // Buttons at the right: leaderboard, preview, play.
    v->leaderboardBtn = UiBuilder::CreateButton("leaderboardBtn", root, "", {1, 0.5f}, {-365, 0}, {84, 84},
                                                MenuStyle::Violet(), Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &v->leaderboardBtn->gameObject(), Pic("UI/icon_leaderboard"), {0.5f, 0.5f}, {0, 0},
                           {48, 48})->SetRaycastTarget(false);
    // In the 1000 wide row the preview button covers x 689 to 801, between the leaderboard's 593
    // to 677 and play's 815 to 985. It holds both icons, of which CheckSongPlay shows one.
    v->playSongsBtn = UiBuilder::CreateButton("playSongsBtn", root, "", {1, 0.5f}, {-255, 0}, {112, 112},
                                              MenuStyle::Cyan(), Pic("UI/button_round"));
    Image* playIcon = UiBuilder::CreateImage("playObj", &v->playSongsBtn->gameObject(), Pic("UI/icon_play"),
                                             {0.5f, 0.5f}, {4, 0}, {64, 64});
    playIcon->SetRaycastTarget(false);
    v->playObj = &playIcon->gameObject();
    Image* stopIcon = UiBuilder::CreateImage("stopObj", &v->playSongsBtn->gameObject(), Pic("UI/icon_stop"),
                                             {0.5f, 0.5f}, {0, 0}, {64, 64});
    stopIcon->SetRaycastTarget(false);
    v->stopObj = &stopIcon->gameObject();
    // Matches a row that isn't the current song; CheckSongPlay sets the pair on binding.
    stopIcon->gameObject().SetActive(false);

    v->playGameBtn = UiBuilder::CreateButton("playGameBtn", root, " ", {1, 0.5f}, {-100, 0}, {170, 96}, Color::White(),
                                             Pic("UI/button_play"));
    if (Label* l = v->playGameBtn->gameObject().GetComponentInChildren<Label>()) {
        l->SetColor(Color::White());
        l->SetFont(MenuStyle::BoldFont);
        l->SetFontSize(40);
        LocalizeText::Attach(l, "PLAY");
    }

    // The lock: its requirement where the stars are, the buy button where play is.
    GameObject* lock = UiBuilder::CreatePanel("lockSongObj", root);
    // Icon, requirement and buy button are children of lock, so one SetActive on it switches them
    // together.
    UiBuilder::CreateImage("lockIcon", lock, Pic("UI/lock"), {0, 0.5f}, {228, -50}, {38, 38})->SetRaycastTarget(false);
    v->lockStarTxt = LeftLabel("lockStarTxt", lock, 26, {415, -50}, {330, 42}, Color(1, 0.85f, 0.4f, 1));
    // Same place and size as playGameBtn; SetData shows only one of the two.
    v->buySongWithDiamondBtn = UiBuilder::CreateButton("buySongWithDiamondBtn", lock, "", {1, 0.5f}, {-100, 0},
                                                       {170, 96}, MenuStyle::Violet(), Pic("UI/button_wide"));
    UiBuilder::CreateImage("diamondIcon", &v->buySongWithDiamondBtn->gameObject(), Pic("UI/icon_diamond"), {0, 0.5f},
                           {40, 0}, {50, 50})->SetRaycastTarget(false);
    v->diamondPriceTxt = UiBuilder::CreateLabel("diamondPriceTxt", &v->buySongWithDiamondBtn->gameObject(), "", 38,
                                                {0.5f, 0.5f}, {22, 0}, {110, 60}, Color::White());
    v->diamondPriceTxt->SetFont(MenuStyle::BoldFont);
    v->diamondPriceTxt->SetRaycastTarget(false);
    v->lockSongObj = lock;
    lock->SetActive(false);
    return root;
}

}  // namespace zen
