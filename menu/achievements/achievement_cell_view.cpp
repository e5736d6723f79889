/*
 * Fills one recycled row with an achievement and turns its buttons into static events. SetData
 * picks the visible controls from the goal type and the stored flags. A press raises the claim or
 * share event with the achievement and a callback, and the row takes on its claimed or shared look
 * once a listener runs that callback.
 */
#include "menu/achievements/achievement_cell_view.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void AchievementCellView::SetData(const AchievementData& data) {
    achievementData = data;
    const AchievementRecord& r = *data.achievementRecord;
    titleTxt->SetText(r.name);
    desTxt->SetText(r.description);
    rewardTxt->SetText(std::to_string(r.reward));
    // A reused row may still show the last achievement's progress or share button, so both are
    // reset before the type is examined.
    processTxt->SetText("");
    shareBtn->gameObject().SetActive(false);
    if (r.type == "replay") {
        processTxt->SetText(std::to_string(DataManager::GetInt(SaveTag::ReplayCount, 0)) + "/" + std::to_string(r.require));
    } else if (r.type == "revival") {
        processTxt->SetText(std::to_string(DataManager::GetInt(SaveTag::RevivalCount, 0)) + "/" + std::to_string(r.require));
    } else if (r.type == "share" && !data.isClaim) {
        shareBtn->gameObject().SetActive(true);
        shareBtn->RemoveAllListeners();
        shareBtn->AddListener([this] { shareFacebookClicked.Raise(achievementData, [this] { ShareFbSuccess(); }); });
    }
    if (data.isClaim) {
        claimBtn->gameObject().SetActive(false);
        claimSuccessObj->SetActive(true);
        return;
    }
    claimBtn->gameObject().SetActive(data.isComplete);
    claimSuccessObj->SetActive(false);
    // Listeners pile up on a reused button: without the removal, one press would raise the claim
    // once per earlier SetData.
    claimBtn->RemoveAllListeners();
    claimBtn->AddListener([this] { ClaimReward(); });
}

void AchievementCellView::ClaimReward() {
    Utilities::FxButtonPress(&claimBtn->transform(), true);
    achievementClaimClicked.Raise(achievementData, [this] { ClaimSuccess(); });
    LogInfo("claim reward");
}

void AchievementCellView::ClaimSuccess() {
    claimBtn->gameObject().SetActive(false);
    claimSuccessObj->SetActive(true);
}

void AchievementCellView::ShareFbSuccess() {
    LogInfo("Share fb success");
    shareBtn->gameObject().SetActive(false);
    processTxt->SetText("Time");
}

}  // namespace zen
