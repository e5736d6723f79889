/*
 * Supplies the quest rows to the scroll list and carries out their claims. A press in a row raises
 * the shared static event, which reaches OnClaim; DailyRewardManager then stores the claim and
 * pays, and only after that do the sound, the local flag, the row's own callback and the analytics
 * event follow. SetData may come before or after Start, so both set the data source if there is
 * none yet.
 */
#include "menu/daily_reward/daily_reward_view_controller.hpp"

#include <string>

#include "menu/daily_reward/daily_reward_cell_view.hpp"
#include "menu/daily_reward/daily_reward_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/scroll_list.hpp"
#include "presentation/sound_manager.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen {

void DailyRewardViewController::Start() {
    if (scroller && !scroller->dataSource()) scroller->SetDataSource(this);
    claimToken_ = DailyRewardCellView::dailyRewardClaimClicked.Subscribe(
        [this](const DailyReward& q, std::function<void()> cb) { OnClaim(q, cb); });
}

void DailyRewardViewController::OnDestroy() {
    // The event is static and outlives this controller, while the subscribed lambda holds this;
    // leaving it subscribed would call into a destroyed object.
    DailyRewardCellView::dailyRewardClaimClicked.Unsubscribe(claimToken_);
    claimToken_ = 0;
}

void DailyRewardViewController::SetData(std::vector<DailyReward> list) {
    dailyRewards = std::move(list);
    // Sized from dailyRewards so that an index valid for the heights is also valid for the quests;
    // the two lists must change together.
    listData.assign(dailyRewards.size(), BaseDataCollectionRow{});
    for (auto& row : listData) row.Height = cellHeight;
    if (!scroller) return;
    // The popup may hand its quests over before this controller's first frame.
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    // Comes after the heights and the data source are set, since the list gets its row count and
    // sizes from them.
    scroller->ReloadData();
}

int DailyRewardViewController::GetNumberOfCells(ScrollList&) { return static_cast<int>(listData.size()); }

float DailyRewardViewController::GetCellViewSize(ScrollList&, int dataIndex) { return listData[dataIndex].Height; }

GameObject* DailyRewardViewController::GetCellView(ScrollList& list, int dataIndex, int) {
    GameObject* cell = list.DequeueCell(dailyRewardCellViewPrefab);
    if (!cell) return nullptr;
    // Uses the local copy of the quest rather than the store, so the copy must be kept current
    // after a claim.
    if (auto* view = cell->GetComponent<DailyRewardCellView>()) view->SetData(dailyRewards[dataIndex]);
    return cell;
}

void DailyRewardViewController::OnClaim(const DailyReward& quest, const std::function<void()>& callbackSuccess) {
    const DailyRewardRecord& r = *quest.dailyRewardRecord;
    // Stores the claim and pays, once: a second press, or a second list, finds it claimed.
    if (!DailyRewardManager::ClaimQuest(r)) return;
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::get_gem);
    // Marks the copy as well, otherwise a row scrolled away and back would show its claim button
    // again.
    for (DailyReward& q : dailyRewards)
        if (q.dailyRewardRecord->id == r.id) q.isClaim = true;
    if (callbackSuccess) callbackSuccess();
    AnalyticsTracker::Instance()->TrackingEvent("ClaimDailyReward", "Id", std::to_string(r.id));
}

}  // namespace zen
