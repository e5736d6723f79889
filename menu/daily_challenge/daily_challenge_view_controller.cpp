/*
 * Feeds the challenge days held by DailyChallengeManager to the popup's scroll list. Start fixes
 * the number and height of the rows in listData, while GetCellView reads the day itself from the
 * manager each time a row is needed.
 */
#include "menu/daily_challenge/daily_challenge_view_controller.hpp"

#include "menu/daily_challenge/daily_challenge_cell_view.hpp"
#include "menu/daily_challenge/daily_challenge_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/scroll_list.hpp"

namespace zen {

void DailyChallengeViewController::Start() {
    if (!scroller) return;
    scroller->SetDataSource(this);
    // Filled before ReloadData, because the row count and heights are answered from listData.
    listData.assign(DailyChallengeManager::Instance()->listDailyChallenge.size(), BaseDataCollectionRow{});
    for (auto& row : listData) row.Height = cellHeight;
    scroller->ReloadData();
}

int DailyChallengeViewController::GetNumberOfCells(ScrollList&) { return static_cast<int>(listData.size()); }

float DailyChallengeViewController::GetCellViewSize(ScrollList&, int dataIndex) { return listData[dataIndex].Height; }

GameObject* DailyChallengeViewController::GetCellView(ScrollList& list, int dataIndex, int) {
    const auto& days = DailyChallengeManager::Instance()->listDailyChallenge;
    // The manager's list is read afresh here and may no longer have the size seen in Start, so the
    // index is checked against it.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(days.size())) return nullptr;
    GameObject* cell = list.DequeueCell(dailyChallengeCellViewPrefab);
    if (!cell) return nullptr;
    if (auto* view = cell->GetComponent<DailyChallengeCellView>()) view->SetData(days[dataIndex]);
    return cell;
}

}  // namespace zen
