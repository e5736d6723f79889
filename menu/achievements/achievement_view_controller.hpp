#pragma once
// The achievements list: data source of the popup's recycling list (one row per achievement) and
// the handler of the rows' claims (share presses are received and left alone).
#include <functional>
#include <string>
#include <vector>

#include "data/achievement_data.hpp"
#include "data/base_data_collection_row.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/ui/scroll_list_data_source.hpp"

namespace zen {

class ScrollList;

class AchievementViewController : public Component, public ScrollListDataSource {
public:
    static constexpr const char* kCellPath = "Prefabs/Menu/AchievementCellView";

    ScrollList* scroller = nullptr;
    /// Row template path and its layout height (canvas units).
    std::string achievementCellViewPrefab = kCellPath;
    float cellHeight = 220;
    std::vector<BaseDataCollectionRow> listData;
    std::vector<AchievementData> achievementDatas;

    /// Becomes the list's data source and listens to the rows.
    void Start() override;
    void OnDestroy() override;

    void SetData(std::vector<AchievementData> AchievementDatas);

    int GetNumberOfCells(ScrollList& list) override;
    float GetCellViewSize(ScrollList& list, int dataIndex) override;
    GameObject* GetCellView(ScrollList& list, int dataIndex, int cellIndex) override;

private:
    void OnClaim(const AchievementData& achievement, const std::function<void()>& callbackSuccess);
    EventToken claimToken_ = 0;
    EventToken shareToken_ = 0;
};

}  // namespace zen
