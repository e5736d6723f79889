/*
 * Builds the daily-rewards window and its row template, and registers a console command that opens
 * the window. The command is registered by the initialiser of kConsoleCommand, so it needs no call
 * from elsewhere. Build links popup, controller and scroll list; at run time the popup's Start
 * sends the quests along that chain, and the rows come from BuildCell through the registered path.
 */
#include "menu/daily_reward/daily_reward_popup_builder.hpp"

#include <string>
#include <vector>

#include "data/constant.hpp"
#include "menu/daily_reward/daily_reward_cell_view.hpp"
#include "menu/daily_reward/daily_reward_popup.hpp"
#include "menu/daily_reward/daily_reward_view_controller.hpp"
#include "menu/popups/menu_popup_table.hpp"
#include "menu/popups/popup_frame.hpp"
#include "menu/popups/popup_opener.hpp"
#include "menu/reward_rows/reward_row_parts.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/ui_builder.hpp"
#include "services/foundation/developer_commands.hpp"

namespace zen {
namespace {
constexpr float kRowWidth = 900, kRowHeight = 200, kTextWidth = 560;

// No control of the hub opens the daily-rewards list; the developer console does.
const bool kConsoleCommand = DeveloperCommands::Register(
    "dailyrewards", "dailyrewards: opens the daily-rewards list over the menu",
    [](const std::vector<std::string>&) -> std::string {
        // The popup is placed under the canvas with this tag; when none exists the command
        // registers and opens nothing and only returns a message.
        GameObject* canvas = GameObject::FindWithTag(Constant::TagCanvasOverlay);
        if (!canvas) return "no overlay canvas: open the menu first";
        MenuPopupTable::RegisterAll();
        return PopupOpener::Open(Constant::PathDailyRewardsPopup, &canvas->transform())
                   ? "daily rewards opened"
                   : "the daily-rewards list is open already";
    });
}

GameObject* DailyRewardPopupBuilder::Build() {
    // The controller asks for its rows by this same path, so the registration and the controller's
    // default must stay in step.
    if (!Templates::Has(DailyRewardViewController::kCellPath))
        Templates::Register(DailyRewardViewController::kCellPath, &BuildCell);
    PopupFrame f = PopupFrame::Build(Constant::PathDailyRewardsPopup, {980, 1600}, "DAILY_REWARDS_TITLE");
    auto* p = f.root->AddComponent<DailyRewardPopup>();
    p->closeBtn = f.closeBtn;
    ScrollList* list = UiBuilder::CreateScrollList("scroller", f.panel, {0.5f, 0.5f}, {0, -60}, {kRowWidth, 1340});
    auto* controller = list->gameObject().AddComponent<DailyRewardViewController>();
    controller->scroller = list;
    // Taken from the constant that BuildCell uses for the row, so the layout height and the built
    // height change together.
    controller->cellHeight = kRowHeight;
    // The popup's Start skips a null controller, so without this link the list would never receive
    // its quests.
    p->dailyRewardViewController = controller;
    return f.root;
}

GameObject* DailyRewardPopupBuilder::BuildCell() {
    GameObject* row = RewardRowParts::Row("DailyRewardCellView", {kRowWidth, kRowHeight});
    auto* cell = row->AddComponent<DailyRewardCellView>();
    // The x is 60 + 560 / 2 = 340, the middle of a box running from 60 to 620; the description
    // below uses the same column.
    cell->titleTxt = RewardRowParts::Title(row, "titleTxt", {60 + kTextWidth / 2, -60}, kTextWidth);
    cell->desTxt = RewardRowParts::Text(row, "desTxt", {60 + kTextWidth / 2, -120}, kTextWidth);
    cell->rewardTxt = RewardRowParts::Reward(row, "rewardTxt", {1, 1}, {-150, -55});
    cell->claimBtn = RewardRowParts::ClaimButton(row, {1, 0}, {-150, 60});
    // Shares the claim button's place, which works because DailyRewardCellView hides the button
    // whenever it shows this mark.
    cell->claimSuccessObj = RewardRowParts::ClaimedMark(row, {1, 0}, {-150, 60});
    return row;
}

}  // namespace zen
