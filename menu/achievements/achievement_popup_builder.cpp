/*
 * Builds the achievements popup and the row template its list reuses. Build registers BuildCell
 * under the path the view controller dequeues by, then wires frame, scroll list, controller and
 * popup together. BuildCell lays out the row's labels and buttons and stores them in the cell
 * view, which later decides what is visible.
 */
#include "menu/achievements/achievement_popup_builder.hpp"

#include "data/constant.hpp"
#include "menu/achievements/achievement_cell_view.hpp"
#include "menu/achievements/achievement_popup.hpp"
#include "menu/achievements/achievement_view_controller.hpp"
#include "menu/popups/popup_frame.hpp"
#include "menu/reward_rows/reward_row_parts.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {
constexpr float kRowWidth = 900, kRowHeight = 220, kTextWidth = 560;
}

GameObject* AchievementPopupBuilder::Build() {
    // The registration outlasts one popup, so a second Build finds the path taken and skips it.
    if (!Templates::Has(AchievementViewController::kCellPath))
        Templates::Register(AchievementViewController::kCellPath, &BuildCell);
    PopupFrame f = PopupFrame::Build(Constant::PathAchievementsPopup, {980, 1600}, "ACHIEVEMENTS_TITLE");
    auto* p = f.root->AddComponent<AchievementPopup>();
    p->closeBtn = f.closeBtn;
    ScrollList* list = UiBuilder::CreateScrollList("scroller", f.panel, {0.5f, 0.5f}, {0, -60}, {kRowWidth, 1340});
    auto* controller = list->gameObject().AddComponent<AchievementViewController>();
    controller->scroller = list;
    // The controller reports this as the height of a row, so it must match the height BuildCell
    // gives the row itself.
    controller->cellHeight = kRowHeight;
    p->achievementViewController = controller;
    return f.root;
}

GameObject* AchievementPopupBuilder::BuildCell() {
    GameObject* row = RewardRowParts::Row("AchievementCellView", {kRowWidth, kRowHeight});
    auto* cell = row->AddComponent<AchievementCellView>();
    // x is 60 + 560 / 2 = 340; the three texts share it, so they stay in line when kTextWidth
    // changes.
    cell->titleTxt = RewardRowParts::Title(row, "titleTxt", {60 + kTextWidth / 2, -60}, kTextWidth);
    cell->desTxt = RewardRowParts::Text(row, "desTxt", {60 + kTextWidth / 2, -120}, kTextWidth);
    cell->processTxt = RewardRowParts::Text(row, "processTxt", {60 + kTextWidth / 2, -170}, kTextWidth, 38);
    cell->processTxt->SetColor(MenuStyle::Cyan());
    cell->rewardTxt = RewardRowParts::Reward(row, "rewardTxt", {1, 1}, {-150, -55});
    cell->claimBtn = RewardRowParts::ClaimButton(row, {1, 0}, {-150, 65});
    cell->claimSuccessObj = RewardRowParts::ClaimedMark(row, {1, 0}, {-150, 65});
    SpritePtr share = Sprites::TryLoad("UI/icon_share");
    // Same corner and offset as the claim button and the claimed mark, so these overlap and
    // SetData's choice of what to show matters.
    cell->shareBtn = UiBuilder::CreateButton("shareBtn", row, "", {1, 0}, {-150, 65}, {100, 100}, Color::White(),
                                             Sprites::TryLoad("UI/button_round"));
    UiBuilder::CreateImage("Icon", &cell->shareBtn->gameObject(), share ? share : Sprites::White(), {0.5f, 0.5f},
                           {0, 0}, {56, 56});
    cell->shareBtn->gameObject().SetActive(false);
    return row;
}

}  // namespace zen
