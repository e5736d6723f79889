/*
 * Feeds achievements to the scroll list and carries out the claims raised by its rows. listData
 * holds the row heights and achievementDatas the contents; SetData gives both the same length, so
 * one dataIndex serves for both. A claim goes from the row's static event to OnClaim, on to
 * AchievementManager, and back to the row through its callback.
 */
#include "menu/achievements/achievement_view_controller.hpp"

#include <string>

#include "menu/achievements/achievement_cell_view.hpp"
#include "menu/achievements/achievement_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/scroll_list.hpp"
#include "presentation/sound_manager.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen {

void AchievementViewController::Start() {
    // SetData may already have attached this source, since it can run before Start; whichever
    // comes first does it.
    if (scroller && !scroller->dataSource()) scroller->SetDataSource(this);
    claimToken_ = AchievementCellView::achievementClaimClicked.Subscribe(
        [this](const AchievementData& a, std::function<void()> cb) { OnClaim(a, cb); });
    // Sharing completes no achievement here: the press is received and nothing follows.
    shareToken_ = AchievementCellView::shareFacebookClicked.Subscribe([](const AchievementData&, std::function<void()>) {});
}

void AchievementViewController::OnDestroy() {
    // The events are static and outlive this object: a subscription left behind would call OnClaim
    // through a dangling pointer.
    AchievementCellView::achievementClaimClicked.Unsubscribe(claimToken_);
    AchievementCellView::shareFacebookClicked.Unsubscribe(shareToken_);
    claimToken_ = shareToken_ = 0;
}

void AchievementViewController::SetData(std::vector<AchievementData> list) {
    achievementDatas = std::move(list);
    listData.assign(achievementDatas.size(), BaseDataCollectionRow{});
    for (auto& row : listData) row.Height = cellHeight;
    if (!scroller) return;
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    scroller->ReloadData();
}

int AchievementViewController::GetNumberOfCells(ScrollList&) { return static_cast<int>(listData.size()); }

float AchievementViewController::GetCellViewSize(ScrollList&, int dataIndex) { return listData[dataIndex].Height; }

GameObject* AchievementViewController::GetCellView(ScrollList& list, int dataIndex, int) {
    GameObject* cell = list.DequeueCell(achievementCellViewPrefab);
    if (!cell) return nullptr;
    if (auto* view = cell->GetComponent<AchievementCellView>()) view->SetData(achievementDatas[dataIndex]);
    return cell;
}

void AchievementViewController::OnClaim(const AchievementData& achievement, const std::function<void()>& callbackSuccess) {
    const AchievementRecord& r = *achievement.achievementRecord;
    if (!AchievementManager::ClaimAchievement(r)) return;  // claimed already: a second press pays nothing
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::get_gem);
    // The callback repaints the pressed row alone; updating the copy here keeps the achievement
    // claimed when scrolling fills a row with it again.
    for (AchievementData& a : achievementDatas)
        if (a.achievementRecord->id == r.id) a.isClaim = true;
    if (callbackSuccess) callbackSuccess();
    AnalyticsTracker::Instance()->TrackingEvent("ClaimAchievement", "Id", std::to_string(r.id));
}

}  // namespace zen
