/*
 * Assembles the heart shop popup in code: a 900 by 1000 frame, two counters at the top and two
 * offer buttons below them. The HeartShopPopup component sits on the frame's root and receives
 * pointers to the labels and buttons as they are created, so it can fill and bind them later. No
 * listener is added here, and the refill price stays blank, because only the one-heart price is a
 * plain constant.
 */
#include "menu/heart_shop/heart_shop_popup_builder.hpp"

#include <string>

#include "data/constant.hpp"
#include "menu/heart_shop/heart_shop_popup.hpp"
#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {

// Falls back to the white sprite when the picture cannot be loaded, so a bad path shows a plain
// block instead of passing a null sprite on.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

// x is measured from the panel's middle. The boxes are 320 wide and Build places them at -180 and
// 180, 360 apart, which leaves a gap of 40.
Label* Counter(GameObject* parent, const char* name, const char* icon, float x) {
    GameObject* box = UiBuilder::CreateBox(std::string(name) + "Box", parent, {0.5f, 1}, {x, -250}, {320, 120});
    UiBuilder::CreateImage("Icon", box, Pic(icon), {0, 0.5f}, {60, 0}, {96, 96});
    Label* l = UiBuilder::CreateLabel(name, box, "0", 64, {0, 0.5f}, {200, 0}, {200, 100});
    l->SetFont(MenuStyle::BoldFont);
    return l;
}

/// An offer: a wide button with what it gives on the left and its price (diamond icon) on the right.
Button* Offer(GameObject* parent, const char* name, const std::string& caption, float y, Label** price) {
    Button* b = UiBuilder::CreateButton(name, parent, "", {0.5f, 1}, {0, y}, {720, 170}, MenuStyle::Accent(),
                                        Pic("UI/button_wide"));
    GameObject* g = &b->gameObject();
    UiBuilder::CreateImage("Icon", g, Pic("UI/icon_heart"), {0, 0.5f}, {80, 0}, {84, 84});
    Label* c = UiBuilder::CreateLabel("Caption", g, caption, 50, {0, 0.5f}, {290, 0}, {320, 100});
    c->SetFont(MenuStyle::BoldFont);
    UiBuilder::CreateImage("PriceIcon", g, Pic("UI/icon_diamond"), {1, 0.5f}, {-70, 0}, {64, 64});
    *price = UiBuilder::CreateLabel("Price", g, "", 50, {1, 0.5f}, {-190, 0}, {160, 100});
    (*price)->SetFont(MenuStyle::BoldFont);
    return b;
}

}  // namespace

GameObject* HeartShopPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(Constant::PathHeartShopPopup, {900, 1000}, "HEART_SHOP_TITLE");
    auto* p = f.root->AddComponent<HeartShopPopup>();
    p->closeBtn = f.closeBtn;
    p->heartTxt = Counter(f.panel, "heartTxt", "UI/icon_heart", -180);
    p->diamondTxt = Counter(f.panel, "diamondTxt", "UI/icon_diamond", 180);
    // Offer hands its price label back through the last argument. The one-heart price never
    // changes, so a local pointer is enough to write it once; the refill label goes into the
    // popup's own field.
    Label* onePrice = nullptr;
    p->heart1Btn = Offer(f.panel, "heart1Btn", "+1", -470, &onePrice);
    onePrice->SetText(std::to_string(Constant::Price1Heart));
    p->refillHeartBtn = Offer(f.panel, "refillHeartBtn", Utilities::GetLocalize("REFILL_HEARTS"), -680,
                              &p->priceRefillHeartTxt);
    // Offer names each price label "Price"; the new name tells this one apart from the one-heart
    // price.
    p->priceRefillHeartTxt->gameObject().SetName("priceRefillHeartTxt");
    UiBuilder::CreateLabel("hintTxt", f.panel, Utilities::GetLocalize("HEART_SHOP_HINT"), 34, {0.5f, 0}, {0, 90},
                           {760, 90}, MenuStyle::Dim());
    return f.root;
}

}  // namespace zen
