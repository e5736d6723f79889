/*
 * Builds the screen for one promotion card and returns the component that holds its labels and
 * buttons. A banner gets a strip and returns early; interstitials and rewarded videos share the
 * full-screen layout, with a countdown label added for rewarded ones. No listeners are attached
 * here: the caller wires the buttons, updates the countdown and destroys the panel.
 */
#include "services/promo/promotion_panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"

namespace Corvella::CrossPromotion {
using namespace zen;

namespace {
constexpr int kSortingOrder = 900;  // as a native full-screen ad
}

PromotionPanel* PromotionPanel::Open(Kind kind, const SpritePtr& image, const std::string& link, Transform* parent) {
    // Indexed by Kind, so the names must follow the order of the enum.
    const char* names[] = {"PromotionInterstitial", "PromotionRewarded", "PromotionBanner"};
    Canvas* canvas = UiBuilder::CreateCanvas(names[static_cast<int>(kind)], kSortingOrder);
    canvas->gameObject().SetTag("Untagged");
    if (parent) canvas->gameObject().transform().SetParent(parent, false);
    GameObject* root = &canvas->gameObject();
    // Placed on the canvas root, under which everything else is built, because ClosePanel destroys
    // the game object this component sits on.
    auto* panel = root->AddComponent<PromotionPanel>();
    panel->kind_ = kind;

    if (kind == Kind::Banner) {
        GameObject* strip = UiBuilder::CreateBox("banner", root, {0.5f, 0}, {0, 120}, {1080, 240});
        // The button is on the strip itself, so the card's click area is the whole banner and not
        // just the picture.
        panel->cardBtn = strip->AddComponent<Button>();
        auto* bg = strip->AddComponent<Image>();
        bg->SetSprite(Sprites::White());
        bg->SetColor(Color(0.1f, 0.09f, 0.2f, 0.97f));
        // A null image falls back to a circle, so the card still has a picture.
        auto* pic = UiBuilder::CreateImage("cardImg", strip, image ? image : Sprites::Circle(), {0, 0.5f}, {130, 0},
                                           {200, 200});
        pic->SetPreserveAspect(true);
        panel->linkTxt = UiBuilder::CreateLabel("linkTxt", strip, link, 40, {0.5f, 0.5f}, {40, 0}, {640, 200});
        panel->closeBtn = UiBuilder::CreateButton("closeBtn", strip, "X", {1, 0.5f}, {-70, 0}, {100, 100},
                                                  Color(1, 1, 1, 0.2f));
        return panel;
    }
    GameObject* full = UiBuilder::CreatePanel("promotion", root);
    auto* bg = full->AddComponent<Image>();
    bg->SetSprite(Sprites::White());
    bg->SetColor(Color(0.03f, 0.02f, 0.08f, 0.97f));
    UiBuilder::CreateLabel("adTag", full, "AD", 36, {0, 1}, {90, -90}, {110, 60}, Color(1, 0.85f, 0.3f, 1));
    GameObject* cardBox = UiBuilder::CreateBox("card", full, {0.5f, 0.5f}, {0, 60}, {880, 1100});
    panel->cardBtn = cardBox->AddComponent<Button>();
    auto* cardBg = cardBox->AddComponent<Image>();
    cardBg->SetSprite(Sprites::White());
    cardBg->SetColor(Color(0.12f, 0.1f, 0.24f, 1));
    auto* pic = UiBuilder::CreateImage("cardImg", cardBox, image ? image : Sprites::Circle(), {0.5f, 0.5f}, {0, 120},
                                       {760, 760});
    pic->SetPreserveAspect(true);
    panel->linkTxt = UiBuilder::CreateLabel("linkTxt", cardBox, link, 44, {0.5f, 0}, {0, 120}, {820, 140});
    // The other kinds leave countdownTxt null, which is why the plugin checks it before writing.
    // The label starts empty and is filled by the plugin's first Update.
    if (kind == Kind::Rewarded)
        panel->countdownTxt = UiBuilder::CreateLabel("countdownTxt", full, "", 56, {1, 1}, {-230, -110}, {110, 110});
    // Built under the full-screen panel and not under the card box, which keeps it apart from the
    // card's own button.
    panel->closeBtn = UiBuilder::CreateButton("closeBtn", full, "X", {1, 1}, {-90, -110}, {120, 120},
                                              Color(1, 1, 1, 0.25f));
    return panel;
}

}  // namespace Corvella::CrossPromotion
