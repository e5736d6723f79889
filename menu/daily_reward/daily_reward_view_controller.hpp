#pragma once
// The daily-rewards list: data source of the popup's recycling list (one row per quest) and the
// handler of the rows' claims.
#include <functional>
#include <string>
#include <vector>

#include "data/base_data_collection_row.hpp"
#include "data/daily_reward.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/ui/scroll_list_data_source.hpp"

namespace zen {

class ScrollList;

class DailyRewardViewController : public Component, public ScrollListDataSource {
public:
    static constexpr const char* kCellPath = "Prefabs/Menu/DailyRewardCellView";

    ScrollList* scroller = nullptr;
    /// Row template path and its layout height (canvas units).
    std::string dailyRewardCellViewPrefab = kCellPath;
    float cellHeight = 200;
    std::vector<BaseDataCollectionRow> listData;
    std::vector<DailyReward> dailyRewards;

    /// Becomes the list's data source and listens to the rows' claims.
    void Start() override;
    void OnDestroy() override;

    /// Shows these quests from the start of the list.
    void SetData(std::vector<DailyReward> list);

    int GetNumberOfCells(ScrollList& list) override;
    float GetCellViewSize(ScrollList& list, int dataIndex) override;
    GameObject* GetCellView(ScrollList& list, int dataIndex, int cellIndex) override;

private:
    void OnClaim(const DailyReward& quest, const std::function<void()>& callbackSuccess);
    EventToken claimToken_ = 0;
};

}  // namespace zen
