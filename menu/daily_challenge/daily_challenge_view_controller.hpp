#pragma once
// The daily-challenge list: data source of the popup's recycling list, one row per day of the
// programme in resource order.
#include <string>
#include <vector>

#include "data/base_data_collection_row.hpp"
#include "platform/core/component.hpp"
#include "platform/ui/scroll_list_data_source.hpp"

namespace zen {

class ScrollList;

class DailyChallengeViewController : public Component, public ScrollListDataSource {
public:
    static constexpr const char* kCellPath = "Prefabs/Menu/DailyChallengeCellView";

    ScrollList* scroller = nullptr;
    /// Row template path and its layout height (canvas units).
    std::string dailyChallengeCellViewPrefab = kCellPath;
    float cellHeight = 330;
    std::vector<BaseDataCollectionRow> listData;

    /// Becomes the list's data source, one row per day, and shows the list from its start.
    void Start() override;

    int GetNumberOfCells(ScrollList& list) override;
    float GetCellViewSize(ScrollList& list, int dataIndex) override;
    GameObject* GetCellView(ScrollList& list, int dataIndex, int cellIndex) override;
};

}  // namespace zen
