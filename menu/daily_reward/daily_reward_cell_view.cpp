/*
 * Fills one list row from a quest and turns a claim press into the static dailyRewardClaimClicked
 * event. The row stores no claim itself: it passes ClaimSuccess along, and the subscriber calls it
 * once the claim has gone through.
 */
#include "menu/daily_reward/daily_reward_cell_view.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void DailyRewardCellView::SetData(const DailyReward& quest) {
    dailyReward = quest;
    const DailyRewardRecord& r = *quest.dailyRewardRecord;
    titleTxt->SetText(r.name);
    desTxt->SetText(r.description);
    rewardTxt->SetText(std::to_string(r.reward));
    if (quest.isClaim) {
        claimBtn->gameObject().SetActive(false);
        claimSuccessObj->SetActive(true);
        return;
    }
    claimBtn->gameObject().SetActive(quest.isComplete);
    claimSuccessObj->SetActive(false);
    // Rows are reused for other quests, so the listener from an earlier SetData has to go, or one
    // press would raise the claim twice.
    claimBtn->RemoveAllListeners();
    claimBtn->AddListener([this] { ClaimReward(); });
}

void DailyRewardCellView::ClaimReward() {
    Utilities::FxButtonPress(&claimBtn->transform(), true);
    dailyRewardClaimClicked.Raise(dailyReward, [this] { ClaimSuccess(); });
}

void DailyRewardCellView::ClaimSuccess() {
    claimBtn->gameObject().SetActive(false);
    claimSuccessObj->SetActive(true);
}

}  // namespace zen
