/*
 * Creates the widget trees of the revival panel, the results panel and the pop-in banners in code.
 * The panel builders store the widgets they make in the fields of the component that drives the
 * panel, then hand that component back through an out pointer so the caller can set its controller
 * link. Roots are returned inactive, and no button handlers are set here. The star and button
 * animations are clips whose lambdas hold raw pointers to child objects, so those children must
 * live as long as the animator that plays them.
 */
#include "presentation/game_panels.hpp"

#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/deactive_after_seconds.hpp"
#include "presentation/fx_animate.hpp"
#include "presentation/game_over_manager.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/ui_revival.hpp"

namespace zen {

namespace {
const Color kPanel{0.06f, 0.05f, 0.14f, 0.9f};
const Color kAccent = Color::Rgb8(255, 79, 210);
const Color kCyan = Color::Rgb8(102, 240, 255);

// Falls back to the plain white sprite when the picture can't be loaded, so the widget still has
// something to tint instead of a null sprite.
SpritePtr UiPic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

/// A label that shows the localisation table's text for `key` in the current language.
Label* Caption(const std::string& name, GameObject* parent, const char* key, float fontSize, Vec2 anchor, Vec2 pos,
               Vec2 size, Color color = Color::White()) {
    // The text starts empty because LocalizeText supplies it from the key; the returned label can
    // still be restyled by the caller, for example with SetFont.
    Label* l = UiBuilder::CreateLabel(name, parent, "", fontSize, anchor, pos, size, color);
    LocalizeText::Attach(l, key);
    return l;
}

// The button's own text stays empty: the icon and the localised caption are separate children, and
// the caption is anchored to the bottom edge with an offset of -40, so it belongs under the round
// picture.
Button* IconButton(GameObject* parent, const char* name, const char* icon, const char* captionKey, Vec2 pos) {
    Button* b = UiBuilder::CreateButton(name, parent, "", {0.5f, 0}, pos, {190, 190}, Color::White(),
                                        UiPic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &b->gameObject(), UiPic(icon), {0.5f, 0.5f}, {0, 0}, {96, 96});
    Caption("Caption", &b->gameObject(), captionKey, 34, {0.5f, 0}, {0, -40}, {260, 50}, Color(1, 1, 1, 0.8f));
    return b;
}
}  // namespace

GameObject* BuildBanner(GameObject* canvas, const char* name, const char* textKey, float fontSize, float y,
                        float hideAfter) {
    GameObject* root = UiBuilder::CreateBox(name, canvas, {0.5f, 0.5f}, {0, y}, {1000, fontSize * 1.6f});
    // Banners appear over the running game, so they must not swallow taps meant for it.
    root->AddComponent<FadeGroup>()->SetBlocksRaycasts(false);
    // Uses the same key as the main label so both show the same words in any language; the offset
    // of (4, -4) turns this copy into a coloured shadow to the lower right.
    Label* shadow = Caption("Glow", root, textKey, fontSize, {0.5f, 0.5f}, {4, -4}, {1000, fontSize * 1.6f},
                            Color(0.9f, 0.2f, 0.8f, 0.6f));
    shadow->SetFont("Fonts/DejaVuSans-Bold");
    Label* l = Caption("Text", root, textKey, fontSize, {0.5f, 0.5f}, {0, 0}, {1000, fontSize * 1.6f});
    l->SetFont("Fonts/DejaVuSans-Bold");
    auto* pop = root->AddComponent<FxAnimate>();
    pop->duration = 0.35f;
    pop->scaleFrom = 0.4f;
    pop->scaleTo = 1.f;
    pop->fade = false;
    // Zero or less means no timer is added, and the banner stays up until other code deactivates
    // it.
    if (hideAfter > 0) root->AddComponent<DeactiveAfterSeconds>()->timeDelay = hideAfter;
    root->SetActive(false);
    return root;
}

// Fills only the countdown label and the video button of UIRevival; its gameController is left for
// the caller. `out` may be null when the component is not needed.
GameObject* BuildRevivalPanel(GameObject* canvas, UIRevival** out) {
    GameObject* root = UiBuilder::CreatePanel("uiRevivalObj", canvas);
    root->AddComponent<FadeGroup>();
    auto* dim = root->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0, 0, 0, 0.55f));
    Image* box = UiBuilder::CreateImage("Box", root, UiPic("UI/panel"), {0.5f, 0.5f}, {0, 60}, {860, 900}, kPanel);
    GameObject* b = &box->gameObject();
    Caption("Title", b, "REVIVE_TITLE", 90, {0.5f, 1}, {0, -120}, {800, 120})->SetFont("Fonts/DejaVuSans-Bold");
    // The "3" is only initial text; the label is handed to UIRevival below, which owns the
    // countdown.
    Label* count = UiBuilder::CreateLabel("countDownTimeTxt", b, "3", 220, {0.5f, 0.5f}, {0, 60}, {400, 280}, kCyan);
    count->SetFont("Fonts/DejaVuSans-Bold");
    Button* video = UiBuilder::CreateButton("viewVideoAdsBtn", b, "", {0.5f, 0}, {0, 150}, {620, 170}, kAccent,
                                            UiPic("UI/button_wide"));
    UiBuilder::CreateImage("Icon", &video->gameObject(), UiPic("UI/icon_video"), {0, 0.5f}, {100, 0}, {90, 90});
    Caption("Text", &video->gameObject(), "REVIVE", 64, {0.5f, 0.5f}, {50, 0}, {400, 100});
    auto* r = root->AddComponent<UIRevival>();
    r->countDownTimeTxt = count;
    r->viewVideoAdsBtn = video;
    root->SetActive(false);
    if (out) *out = r;
    return root;
}

// Fills every widget pointer declared in GameOverManager, leaving gameController to the caller. A
// widget added to that class needs a matching assignment here, or its pointer stays null.
GameObject* BuildResultsPanel(GameObject* canvas, GameOverManager** out) {
    GameObject* root = UiBuilder::CreatePanel("uiGameOverObj", canvas);
    root->AddComponent<FadeGroup>();
    auto* dim = root->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0.02f, 0.01f, 0.06f, 0.82f));
    auto* gm = root->AddComponent<GameOverManager>();

    // Background effect: a slowly turning glow behind the score.
    GameObject* bgFx = UiBuilder::CreateBox("bgFxObj", root, {0.5f, 0.5f}, {0, 430}, {900, 900});
    auto* glow = bgFx->AddComponent<Image>();
    glow->SetSprite(UiPic("Effects/flash"));
    glow->SetColor(Color(0.5f, 0.3f, 1, 0.35f));
    // The glow is 900 units square and purely decorative, so it is kept out of hit testing.
    glow->SetRaycastTarget(false);
    bgFx->SetActive(false);
    gm->bgFxObj = bgFx;

    Image* art = UiBuilder::CreateImage("artworkImg", root, nullptr, {0.5f, 1}, {0, -260}, {300, 300});
    gm->artworkImg = art;
    gm->songNameTxt = UiBuilder::CreateLabel("songNameTxt", root, "", 60, {0.5f, 1}, {0, -460}, {1000, 90});
    Caption("ScoreCaption", root, "RESULT_SCORE", 44, {0.5f, 0.5f}, {0, 420}, {600, 60}, kCyan);
    gm->scoreTxt = UiBuilder::CreateLabel("scoreTxt", root, "0", 170, {0.5f, 0.5f}, {0, 300}, {1000, 200});
    gm->scoreTxt->SetFont("Fonts/DejaVuSans-Bold");

    // The tag picture is blank: the caption is the label over it (the song list's "new" tag has its
    // letters drawn in, which would show through this one).
    GameObject* badge = UiBuilder::CreateBox("newScoreObj", root, {0.5f, 0.5f}, {330, 425}, {340, 170});
    auto* badgeImg = badge->AddComponent<Image>();
    badgeImg->SetSprite(UiPic("UI/badge_best"));
    Caption("Text", badge, "NEW_BEST", 36, {0.5f, 0.5f}, {0, 0}, {300, 80});
    // Starts at 1.8 times its size and shrinks to 1, so the badge lands like a stamp, whereas the
    // banners grow from 0.4.
    auto* pop = badge->AddComponent<FxAnimate>();
    pop->duration = 0.4f;
    pop->scaleFrom = 1.8f;
    pop->scaleTo = 1;
    pop->fade = false;
    badge->SetActive(false);
    gm->newScoreObj = badge;

    // Stars: five slots; trigger "star_N" fills the first N one after the other.
    GameObject* stars = UiBuilder::CreateBox("Stars", root, {0.5f, 0.5f}, {0, 130}, {800, 140});
    Image* full[5];
    for (int i = 0; i < 5; ++i) {
        // Lays the stars out on a shallow arch: x runs -300, -150, 0, 150, 300 and y runs 0, 8,
        // 20, 8, 0. At 156 wide with a step of 150, neighbours overlap by 6 units.
        const Vec2 p{(i - 2) * 150.f, i == 2 ? 20.f : (i == 1 || i == 3 ? 8.f : 0.f)};
        UiBuilder::CreateImage("Empty" + std::to_string(i), stars, UiPic("UI/star_empty"), {0.5f, 0.5f}, p, {156, 156});
        full[i] = UiBuilder::CreateImage("Full" + std::to_string(i), stars, UiPic("UI/star_full"), {0.5f, 0.5f}, p,
                                         {156, 156});
        // The full star sits exactly on its empty slot and is hidden by zero scale, not by
        // deactivation, so the clips need only change the scale.
        full[i]->gameObject().transform().SetLocalScale(Vec3::Zero());
    }
    auto* starAnim = stars->AddComponent<Animator>();
    // One clip per star count from 1 to 5; there is no "star_0", so a result without stars has no
    // clip to trigger.
    for (int n = 1; n <= 5; ++n) {
        std::vector<Transform*> ts;
        // Copies the transforms into a vector the lambda captures by value, because the local
        // array `full` is gone once this function returns.
        for (int i = 0; i < 5; ++i) ts.push_back(&full[i]->gameObject().transform());
        // Star i starts at 0.25 * i seconds and grows for 0.3. For n = 3 the last one runs from
        // 0.5 to 0.8 and the clip lasts 1.05, which leaves a quarter second of rest at the end.
        starAnim->AddClip("star_" + std::to_string(n), 0.25f * n + 0.3f, [ts, n](GameObject&, float t) {
            for (int i = 0; i < 5; ++i) {
                float s = 0;
                // Stars beyond the count are written as zero on each step, so a clip for fewer
                // stars also clears those an earlier clip had filled.
                if (i < n) {
                    const float u = std::clamp((t - 0.25f * i) / 0.3f, 0.f, 1.f);
                    // Overshoots to 1.2 at u = 0.7, then settles to 1 at u = 1; both branches give
                    // 1.2 where they meet. Star 1 at t = 0.4 has u = 0.5 and a scale of about
                    // 0.86.
                    s = u <= 0 ? 0 : (u < 0.7f ? u / 0.7f * 1.2f : 1.2f - (u - 0.7f) / 0.3f * 0.2f);
                }
                ts[static_cast<std::size_t>(i)]->SetLocalScale({s, s, 1});
            }
        });
    }
    gm->animatorStar = starAnim;

    // Secondary information, faded in after the count-up.
    GameObject* info = UiBuilder::CreateBox("infoCG", root, {0.5f, 0.5f}, {0, -60}, {900, 200});
    gm->infoCG = info->AddComponent<FadeGroup>();
    // Adds a dim caption with a value label beneath it and returns only the value label. Columns
    // at -300, 0 and 300, each 300 wide, fill the 900-unit box exactly.
    auto stat = [&](const char* field, const char* captionName, const char* captionKey, float x) {
        Caption(captionName, info, captionKey, 38, {0.5f, 0.5f}, {x, 40}, {300, 60}, Color(1, 1, 1, 0.65f));
        return UiBuilder::CreateLabel(field, info, "0", 64, {0.5f, 0.5f}, {x, -30}, {300, 80});
    };
    gm->perfectTxt = stat("perfectTxt", "PERFECTCaption", "RESULT_PERFECT", -300);
    gm->maxComboTxt = stat("maxComboTxt", "COMBOCaption", "RESULT_COMBO", 0);
    gm->highScorePreviousTxt = stat("highScorePreviousTxt", "BESTCaption", "RESULT_BEST", 300);

    // New song offer.
    Image* offer = UiBuilder::CreateImage("newSongObj", root, UiPic("UI/panel_row"), {0.5f, 0.5f}, {0, -290},
                                          {900, 150}, Color(0.2f, 0.15f, 0.4f, 0.9f));
    Caption("Caption", &offer->gameObject(), "NEW_SONG", 34, {0, 0.5f}, {330, 30}, {620, 50}, kCyan)
        ->SetAlignment(TextAnchor::MiddleLeft);
    gm->nameSongTxt = UiBuilder::CreateLabel("nameSongTxt", &offer->gameObject(), "", 48, {0, 0.5f}, {330, -25}, {620, 70});
    gm->nameSongTxt->SetAlignment(TextAnchor::MiddleLeft);
    gm->playNewSongBtn = UiBuilder::CreateButton("playNewSongBtn", &offer->gameObject(), "", {1, 0.5f}, {-90, 0}, {120, 120},
                                                 kAccent, UiPic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &gm->playNewSongBtn->gameObject(), UiPic("UI/icon_play"), {0.5f, 0.5f}, {0, 0},
                           {70, 70});
    offer->gameObject().SetActive(false);
    gm->newSongObj = &offer->gameObject();

    // Buttons, shown by the trigger "isShow".
    GameObject* buttons = UiBuilder::CreateBox("Buttons", root, {0.5f, 0}, {0, 330}, {1000, 260});
    auto* btnCG = buttons->AddComponent<FadeGroup>();
    // Keeps the row invisible until "isShow" plays; the clip raises this same alpha to 1.
    btnCG->SetAlpha(0);
    // The four buttons are 230 apart and 190 wide, so 40 units separate them; a fifth would need a
    // new spacing to fit the 1000-unit box.
    gm->homeBtn = IconButton(buttons, "homeBtn", "UI/icon_home", "HOME", {-345, 60});
    gm->replayBtn = IconButton(buttons, "replayBtn", "UI/icon_replay", "REPLAY", {-115, 60});
    gm->shareBtn = IconButton(buttons, "shareBtn", "UI/icon_share", "SHARE", {115, 60});
    gm->leaderboardBtn = IconButton(buttons, "leaderboardBtn", "UI/icon_leaderboard", "RANK", {345, 60});
    auto* btnAnim = buttons->AddComponent<Animator>();
    Transform* bt = &buttons->transform();
    btnAnim->AddClip("isShow", 0.4f, [btnCG, bt](GameObject&, float t) {
        const float u = std::clamp(t / 0.4f, 0.f, 1.f);
        btnCG->SetAlpha(u);
        // Slides up with a slowing motion: the offset is -80 at the start, -20 halfway through (u
        // = 0.5) and 0 at the end.
        bt->SetLocalPosition({0, -80 * (1 - u) * (1 - u), 0});
    });
    gm->animatorBtn = btnAnim;

    root->SetActive(false);
    if (out) *out = gm;
    return root;
}

}  // namespace zen
