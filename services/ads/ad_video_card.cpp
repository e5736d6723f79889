/*
 * Builds the full-screen ad card in code and animates it. Open lays out the canvas, labels,
 * images, progress bar and close button, keeping pointers to the parts that change later. From
 * then on two things drive the card: Update moves the pictures on its own unscaled clock, while
 * the owner calls SetSecondsLeft to advance the countdown and bar. The card neither ends itself
 * nor reacts to its close button; the owner attaches a listener and destroys the object.
 */
#include "services/ads/ad_video_card.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"

namespace zen {
namespace {

// Above every game and menu canvas, as a native full-screen ad would be.
constexpr int kSortingOrder = 900;

// The frame counter picks the picture: at frame 125 with 10 sprites the index is 5.
SpritePtr PickArtwork() {
    // The same picture each time for a given hour of play would be dull; any song's artwork does.
    auto all = Sprites::LoadFolder("Artwork");
    // Besides giving a fallback picture, this keeps the modulo below from dividing by zero.
    if (all.empty()) return Sprites::Circle();
    const auto i = static_cast<std::size_t>(Time::frameCount()) % all.size();
    return all[i];
}

}  // namespace

AdVideoCard* AdVideoCard::Open(Kind kind, float seconds, Transform* parent) {
    const bool rewarded = kind == Kind::RewardedVideo;
    Canvas* canvas = UiBuilder::CreateCanvas(rewarded ? "RewardedVideo" : "Interstitial", kSortingOrder);
    canvas->gameObject().SetTag("Untagged");
    if (parent) canvas->gameObject().transform().SetParent(parent, false);
    GameObject* root = &canvas->gameObject();
    auto* card = root->AddComponent<AdVideoCard>();
    card->kind_ = kind;
    // The tiny minimum keeps the division by total_ in SetSecondsLeft valid for a zero or negative
    // length.
    card->total_ = std::max(seconds, 0.001f);

    GameObject* panel = UiBuilder::CreatePanel("AdVideoCard", root);
    auto* bg = panel->AddComponent<Image>();
    bg->SetSprite(Sprites::White());
    bg->SetColor(Color(0.03f, 0.02f, 0.08f, 0.97f));

    UiBuilder::CreateLabel("adTag", panel, "AD", 36, {0, 1}, {90, -90}, {110, 60}, Color(1, 0.85f, 0.3f, 1));
    card->titleTxt = UiBuilder::CreateLabel("titleTxt", panel, rewarded ? "Rewarded video" : "Advertisement", 64,
                                            {0.5f, 1}, {0, -220}, {900, 90}, Color(0.7f, 0.8f, 1, 1));

    // The clip: the game's art on a light card.
    GameObject* frame = UiBuilder::CreateBox("clipFrame", panel, {0.5f, 0.5f}, {0, 80}, {820, 1040});
    auto* frameImg = frame->AddComponent<Image>();
    frameImg->SetSprite(Sprites::White());
    frameImg->SetColor(Color(0.12f, 0.1f, 0.24f, 1));
    card->artworkImg = UiBuilder::CreateImage("artworkImg", frame, PickArtwork(), {0.5f, 0.5f}, {0, 150}, {560, 560});
    card->artworkImg->SetPreserveAspect(true);
    SpritePtr player = Sprites::TryLoad("Players/player0");
    // Without a player sprite a pink-tinted circle takes its place, so playerImg exists either
    // way.
    card->playerImg = UiBuilder::CreateImage("playerImg", frame, player ? player : Sprites::Circle(), {0.5f, 0},
                                             {0, 330}, {150, 150}, player ? Color::White() : Color(1, 0.5f, 0.8f, 1));
    card->playerImg->SetPreserveAspect(true);
    card->playerRect_ = card->playerImg->gameObject().GetComponent<RectTransform>();
    // Must match the y offset given to playerImg above, since Update adds the hop to this value
    // and would otherwise shift the character on its first frame.
    card->playerBaseY_ = 330;
    UiBuilder::CreateLabel("gameNameTxt", frame, "ZENTROVA", 84, {0.5f, 0}, {0, 170}, {780, 110}, Color::White());
    UiBuilder::CreateLabel("taglineTxt", frame, "One tap. Every beat. Climb forever.", 38, {0.5f, 0}, {0, 80},
                           {780, 70}, Color(1, 1, 1, 0.75f));

    GameObject* bar = UiBuilder::CreateBox("progressBar", panel, {0.5f, 0}, {0, 330}, {820, 18});
    auto* barBg = bar->AddComponent<Image>();
    barBg->SetSprite(Sprites::White());
    barBg->SetColor(Color(1, 1, 1, 0.15f));
    card->progressImg = UiBuilder::CreateImage("progressImg", bar, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {820, 18},
                                               Color(1, 0.85f, 0.3f, 1));
    card->progressImg->SetFill(FillMethod::Horizontal, 0);

    card->hintTxt = UiBuilder::CreateLabel(
        "hintTxt", panel, rewarded ? "Watch to the end for your reward" : "Closes by itself", 42, {0.5f, 0},
        {0, 230}, {900, 80}, Color(1, 1, 1, 0.7f));
    card->countdownTxt = UiBuilder::CreateLabel("countdownTxt", panel, "", 56, {1, 1}, {-230, -110}, {110, 110},
                                                Color::White());
    card->closeBtn = UiBuilder::CreateButton("closeBtn", panel, "X", {1, 1}, {-90, -110}, {120, 120},
                                             Color(1, 1, 1, 0.25f));
    // Runs last because it writes to the countdown label and bar created above; its null checks
    // would silently skip them earlier.
    card->SetSecondsLeft(seconds);
    return card;
}

// With a total of 5 and 3.2 seconds left, the label reads 4 and the bar is filled to 1 - 3.2 / 5 =
// 0.36. Rounding up means 0 appears only when the time has run out.
void AdVideoCard::SetSecondsLeft(float seconds) {
    const float left = std::max(0.f, seconds);
    if (countdownTxt) countdownTxt->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (progressImg) progressImg->SetFillAmount(std::clamp(1 - left / total_, 0.f, 1.f));
}

void AdVideoCard::Update() {
    clock_ += Time::unscaledDeltaTime();
    // 40 degrees per second, so one full turn takes 9 seconds.
    if (artworkImg) artworkImg->transform().SetLocalEulerAngles({0, 0, -clock_ * 40});
    if (playerRect_) {
        // A dash from side to side with a hop, twice a second.
        const float phase = clock_ * 2;
        // Even half-seconds start on the left (-1), odd ones on the right (1).
        const float side = std::fmod(std::floor(phase), 2.f) == 0 ? -1.f : 1.f;
        const float t = phase - std::floor(phase);
        // The smoothstep t * t * (3 - 2 * t) eases x from side * 260 to the opposite edge. With
        // side -1, x is -260 at t = 0, 0 at t = 0.5 and 260 at t = 1, which is where the next dash
        // starts, so the motion has no jump.
        const float x = side * (260 - 520 * t * t * (3 - 2 * t));
        // Half a sine wave: on the ground at both ends of the dash, 60 units up in the middle.
        const float hop = std::sin(t * 3.14159265f) * 60;
        playerRect_->SetAnchoredPosition({x, playerBaseY_ + hop});
    }
}

}  // namespace zen
