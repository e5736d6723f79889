/*
 * Builds two object trees in code: the popup window with its scrolling list, and one row of that
 * list. Build registers BuildCell under the controller's cell path, the same path by which the
 * controller later asks the list for rows. BuildCell makes the labels, images and button and
 * stores them in the fields of DailyChallengeCellView, so the row can be filled without searching
 * for its parts.
 */
#include "menu/daily_challenge/daily_challenge_popup_builder.hpp"

#include <string>

#include "data/constant.hpp"
#include "menu/daily_challenge/daily_challenge_cell_view.hpp"
#include "menu/daily_challenge/daily_challenge_popup.hpp"
#include "menu/daily_challenge/daily_challenge_view_controller.hpp"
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

namespace zen {
namespace {

constexpr float kRowWidth = 900, kRowHeight = 360, kTextWidth = 520;

/// A challenge line: an empty tick box, the tick (named checkNObj) over it, and the text.
Label* ChallengeLine(GameObject* row, int n, float y, GameObject** check) {
    // A picture that fails to load is replaced by the plain white sprite, so the box and the tick
    // stay visible as tinted squares.
    SpritePtr box = Sprites::TryLoad("UI/check_box");
    SpritePtr tick = Sprites::TryLoad("UI/icon_check");
    UiBuilder::CreateImage("box" + std::to_string(n), row, box ? box : Sprites::White(), {0, 1}, {80, y}, {48, 48},
                           Color(1, 1, 1, 0.5f));
    *check = &UiBuilder::CreateImage("check" + std::to_string(n) + "Obj", row, tick ? tick : Sprites::White(), {0, 1},
                                     {80, y}, {44, 44}, MenuStyle::Cyan())
                  ->gameObject();
    (*check)->SetActive(false);
    // The x is 130 + 520 / 2 = 390, the middle of a text box running from 130 to 650, which clears
    // the tick box centred at 80.
    return RewardRowParts::Text(row, "challenge" + std::to_string(n) + "Txt", {130 + kTextWidth / 2, y}, kTextWidth, 34);
}

}  // namespace

GameObject* DailyChallengePopupBuilder::Build() {
    // Build may run more than once; the check keeps the row template registered a single time.
    if (!Templates::Has(DailyChallengeViewController::kCellPath))
        Templates::Register(DailyChallengeViewController::kCellPath, &BuildCell);
    PopupFrame f = PopupFrame::Build(Constant::PathDailyChallengesPopup, {980, 1700}, "DAILY_CHALLENGES_TITLE");
    auto* p = f.root->AddComponent<DailyChallengePopup>();
    p->closeBtn = f.closeBtn;
    ScrollList* list = UiBuilder::CreateScrollList("scroller", f.panel, {0.5f, 0.5f}, {0, -70}, {kRowWidth, 1440});
    auto* controller = list->gameObject().AddComponent<DailyChallengeViewController>();
    controller->scroller = list;
    // Must match the height BuildCell gives the row: the controller's default of 330 would lay the
    // rows out 30 units shorter than they are built.
    controller->cellHeight = kRowHeight;
    return f.root;
}

GameObject* DailyChallengePopupBuilder::BuildCell() {
    GameObject* row = RewardRowParts::Row("DailyChallengeCellView", {kRowWidth, kRowHeight});
    auto* cell = row->AddComponent<DailyChallengeCellView>();
    cell->dayTxt = RewardRowParts::Title(row, "dayTxt", {60 + 150, -55}, 300);
    // The three lines sit 65 units apart, and each call also returns its tick through the last
    // argument, still inactive.
    cell->challenge1Txt = ChallengeLine(row, 1, -120, &cell->check1Obj);
    cell->challenge2Txt = ChallengeLine(row, 2, -185, &cell->check2Obj);
    cell->challenge3Txt = ChallengeLine(row, 3, -250, &cell->check3Obj);
    cell->countDownTxt = UiBuilder::CreateLabel("countDownTxt", row, "", 27, {0, 0}, {60 + 290, 42}, {580, 50},
                                                MenuStyle::Accent());
    cell->countDownTxt->SetAlignment(TextAnchor::MiddleLeft);
    cell->countDownTxt->SetWrap(false);
    // Starts hidden like the ticks, so a new row shows no countdown until it is switched on.
    cell->countDownTxt->gameObject().SetActive(false);

    // Made without a sprite; the preserved aspect keeps a picture set later from being stretched
    // to the 150 by 150 square.
    cell->playerImg = UiBuilder::CreateImage("playerImg", row, nullptr, {1, 1}, {-150, -110}, {150, 150});
    cell->playerImg->SetPreserveAspect(true);
    cell->gemTxt = RewardRowParts::Reward(row, "gemTxt", {1, 1}, {-150, -215});
    cell->claimBtn = RewardRowParts::ClaimButton(row, {1, 0}, {-150, 70});
    // Found by name, so the button from RewardRowParts::ClaimButton must have a child called
    // claimTxt that carries a Label.
    cell->claimTxt = cell->claimBtn->gameObject().transform().Find("claimTxt")->gameObject().GetComponent<Label>();
    return row;
}

}  // namespace zen
