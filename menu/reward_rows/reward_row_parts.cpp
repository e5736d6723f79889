/*
 * Builds the pieces of a reward list entry with fixed sizes, pictures and fonts, leaving only
 * names, anchors and positions to the caller. Row comes first, since the other methods take its
 * root as their parent. The returned labels, button and mark are what a list keeps to fill in
 * amounts and switch between claimable and claimed.
 */
#include "menu/reward_rows/reward_row_parts.hpp"

#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {
// Gives the white sprite when the picture can't be loaded, so callers always have something to
// tint.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}
}  // namespace

GameObject* RewardRowParts::Row(const std::string& name, Vec2 size) {
    // The row is created without a parent; whoever uses it has to place it in a list.
    GameObject* root = UiBuilder::CreateBox(name, nullptr, {0.5f, 1}, {0, 0}, size);
    // The background is smaller than the row, which leaves a visible gap between stacked rows: a
    // 900 by 160 row gets an 880 by 144 background.
    UiBuilder::CreateImage("background", root, Pic("UI/panel_row"), {0.5f, 0.5f}, {0, 0}, {size.x - 20, size.y - 16},
                           Color(1, 1, 1, 0.9f));
    return root;
}

Label* RewardRowParts::Reward(GameObject* row, const std::string& labelName, Vec2 anchor, Vec2 position) {
    GameObject* box = UiBuilder::CreateBox("reward", row, anchor, position, {200, 70});
    // Icon and amount are both anchored to the left edge of the 200 wide box, at 35 and 130, so
    // they keep their spacing wherever the box itself is placed.
    UiBuilder::CreateImage("Icon", box, Pic("UI/icon_diamond"), {0, 0.5f}, {35, 0}, {60, 60});
    Label* l = UiBuilder::CreateLabel(labelName, box, "0", 44, {0, 0.5f}, {130, 0}, {120, 60}, MenuStyle::Cyan());
    l->SetFont(MenuStyle::BoldFont);
    return l;
}

Button* RewardRowParts::ClaimButton(GameObject* row, Vec2 anchor, Vec2 position) {
    Button* b = UiBuilder::CreateButton("claimBtn", row, "", anchor, position, {230, 90}, MenuStyle::Accent(),
                                        Pic("UI/button_small"));
    Label* l = UiBuilder::CreateLabel("claimTxt", &b->gameObject(), Utilities::GetLocalize("CLAIM"), 36, {0.5f, 0.5f},
                                      {0, 0}, {220, 80});
    l->SetFont(MenuStyle::BoldFont);
    return b;
}

GameObject* RewardRowParts::ClaimedMark(GameObject* row, Vec2 anchor, Vec2 position) {
    // Has the same 230 by 90 size as the claim button, so the two can share one anchor and
    // position and replace each other.
    GameObject* mark = UiBuilder::CreateBox("claimSuccessObj", row, anchor, position, {230, 90});
    UiBuilder::CreateImage("Icon", mark, Pic("UI/icon_check"), {0, 0.5f}, {30, 0}, {56, 56}, MenuStyle::Cyan());
    UiBuilder::CreateLabel("Text", mark, Utilities::GetLocalize("CLAIMED"), 30, {0, 0.5f}, {140, 0}, {170, 60},
                           MenuStyle::Dim());
    // Starts hidden; the owner of the row has to activate it once the reward is claimed.
    mark->SetActive(false);
    return mark;
}

Label* RewardRowParts::Title(GameObject* row, const std::string& name, Vec2 position, float width) {
    Label* l = UiBuilder::CreateLabel(name, row, "", 44, {0, 1}, position, {width, 60});
    l->SetFont(MenuStyle::BoldFont);
    l->SetAlignment(TextAnchor::MiddleLeft);
    return l;
}

Label* RewardRowParts::Text(GameObject* row, const std::string& name, Vec2 position, float width, float fontSize) {
    // The box height follows the font size, with half a line to spare: the default 32 gives 48.
    Label* l = UiBuilder::CreateLabel(name, row, "", fontSize, {0, 1}, position, {width, fontSize * 1.5f}, MenuStyle::Dim());
    l->SetAlignment(TextAnchor::MiddleLeft);
    return l;
}

}  // namespace zen
