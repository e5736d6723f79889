/*
 * Builds the store popup and the cards it shows. Build first registers one template per enabled
 * character, because the popup's Start later loads the cards by path; then it lays out the frame,
 * the grid box and the two unlock buttons and links them to the component. BuildItem is what each
 * of these templates runs: it works out the card's place from its position and fills the
 * PlayerItem pointers. Both use the same grid constants, which keeps the box and the cards
 * aligned.
 */
#include "menu/player_store/store_player_popup_builder.hpp"

#include <string>

#include "data/config_manager.hpp"
#include "data/constant.hpp"
#include "menu/player_store/player_item.hpp"
#include "menu/player_store/store_player_popup.hpp"
#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {

SpritePtr Pic(const std::string& path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

constexpr int kColumns = 3;
constexpr float kCellW = 290, kCellH = 330;
// 870 by 1320: three columns and four rows, room for 12 cards.
constexpr Vec2 kGridSize{kColumns * kCellW, 4 * kCellH};

/// A wide button with an icon and a label whose text is set later (first child label "Text").
Button* UnlockButton(GameObject* parent, const char* name, const char* icon, const std::string& caption, Color tint) {
    Button* b = UiBuilder::CreateButton(name, parent, "", {0.5f, 0}, {0, 130}, {620, 150}, tint, Pic("UI/button_wide"));
    UiBuilder::CreateImage("Icon", &b->gameObject(), Pic(icon), {0, 0.5f}, {80, 0}, {80, 80});
    Label* l = UiBuilder::CreateLabel("Text", &b->gameObject(), caption, 50, {0.5f, 0.5f}, {40, 0}, {440, 100});
    l->SetFont(MenuStyle::BoldFont);
    // Both unlock buttons occupy the same spot, so they start hidden and the store shows at most
    // one at a time.
    b->gameObject().SetActive(false);
    return b;
}

}  // namespace

GameObject* StorePlayerPopupBuilder::Build() {
    const auto* players = ConfigManager::configPlayers.get();
    // A missing table or a missing list counts as zero characters, and then no templates are
    // registered.
    RegisterItemTemplates(players ? static_cast<int>(players->GetEnableItems() ? players->GetEnableItems()->size() : 0) : 0);

    PopupFrame f = PopupFrame::Build(Constant::PathStorePlayerPopup, {980, 1760}, "STORE_TITLE");
    auto* p = f.root->AddComponent<StorePlayerPopup>();
    p->closeBtn = f.closeBtn;
    // The centre lies 190 + 660 = 850 below the panel's top, which leaves 190 free above the grid.
    GameObject* items = UiBuilder::CreateBox("storeItemsTf", f.panel, {0.5f, 1}, {0, -190 - kGridSize.y / 2}, kGridSize);
    p->storeItemsTf = &items->transform();

    p->viewVideoAdsBtn = UnlockButton(f.panel, "viewVideoAdsBtn", "UI/icon_video", Utilities::GetLocalize("UNLOCK_WITH_VIDEO"),
                                      MenuStyle::Accent());
    p->buyBtn = UnlockButton(f.panel, "buyBtn", "UI/icon_diamond", "", MenuStyle::Cyan());
    // Relies on the child name given in UnlockButton, so the lookup has to come before the rename
    // below.
    p->priceTxt = p->buyBtn->gameObject().transform().Find("Text")->gameObject().GetComponent<Label>();
    p->priceTxt->gameObject().SetName("priceTxt");
    return f.root;
}

GameObject* StorePlayerPopupBuilder::BuildItem(int position) {
    const int col = position % kColumns, row = position / kColumns;
    // Offsets from the grid's centre, with y upwards. Position 5 is column 2, row 1: x = (2 - 1) *
    // 290 = 290 and y = 660 - 1.5 * 330 = 165.
    const Vec2 at{(col - (kColumns - 1) / 2.f) * kCellW, kGridSize.y / 2 - (row + 0.5f) * kCellH};
    const Vec2 card{kCellW - 50, (kCellW - 50) * 1.25f};  // the card art is 4:5
    GameObject* root = UiBuilder::CreateBox("player_" + std::to_string(position), nullptr, {0.5f, 0.5f}, at,
                                            {kCellW - 20, kCellH - 20});
    auto* item = root->AddComponent<PlayerItem>();
    // Larger than the card by 36 both ways, so the frame reaches 18 past it on each side.
    item->selectedObj = &UiBuilder::CreateImage("selectedObj", root, Pic("UI/store_selected"), {0.5f, 0.5f}, {0, 0},
                                                {card.x + 36, card.y + 36})
                             ->gameObject();
    item->selectedObj->SetActive(false);
    // The card button hangs directly under root, so the press effect that PlayerItem plays on its
    // parent takes in the frame and badges too.
    item->usePlayerBtn = UiBuilder::CreateButton("usePlayerBtn", root, "", {0.5f, 0.5f}, {0, 0}, card, Color::White(),
                                                 Pic("Store/player_" + std::to_string(position)));
    item->cardImg = item->usePlayerBtn->gameObject().GetComponent<Image>();
    // The name sits on the card's plate; a locked card's badge covers it.
    Label* name = UiBuilder::CreateLabel("nameTxt", &item->usePlayerBtn->gameObject(), "", 30, {0.5f, 0}, {0, 28},
                                         {card.x - 30, 40});
    name->SetFont(MenuStyle::BoldFont);
    item->nameTxt = name;
    item->lockObj = &UiBuilder::CreateImage("lockObj", root, Pic("UI/lock"), {1, 1}, {-40, -36}, {52, 52})->gameObject();

    // Both badges share one place; PlayerItem shows at most one, chosen by how the character is
    // unlocked.
    item->buyWithDiamondObj =
        &UiBuilder::CreateImage("buyWithDiamondObj", root, Pic("UI/badge_plate"), {0.5f, 0}, {0, 40}, {190, 66})
             ->gameObject();
    UiBuilder::CreateImage("Icon", item->buyWithDiamondObj, Pic("UI/icon_diamond"), {0, 0.5f}, {36, 0}, {46, 46});
    item->priceDiamondTxt = UiBuilder::CreateLabel("priceDiamondTxt", item->buyWithDiamondObj, "", 36, {0.5f, 0.5f},
                                                   {22, 0}, {130, 56});
    item->priceDiamondTxt->SetFont(MenuStyle::BoldFont);
    item->buyWithVideoAdsObj =
        &UiBuilder::CreateImage("buyWithVideoAdsObj", root, Pic("UI/badge_plate"), {0.5f, 0}, {0, 40}, {190, 66})
             ->gameObject();
    UiBuilder::CreateImage("Icon", item->buyWithVideoAdsObj, Pic("UI/badge_video"), {0.5f, 0.5f}, {0, 0}, {60, 60});
    item->buyWithDiamondObj->SetActive(false);
    item->buyWithVideoAdsObj->SetActive(false);
    return root;
}

void StorePlayerPopupBuilder::RegisterItemTemplates(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string path = std::string(Constant::PathPlayerItem) + "player_" + std::to_string(i);
        // The check lets the popup be built repeatedly without registering a path twice. i is
        // captured by value, because the builder can run after the loop has ended.
        if (!Templates::Has(path)) Templates::Register(path, [i] { return BuildItem(i); });
    }
}

}  // namespace zen
