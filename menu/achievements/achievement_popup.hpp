#pragma once
// The achievements popup: every achievement with its progress and claim button.
#include <functional>
#include <vector>

#include "data/achievement_data.hpp"
#include "menu/popups/base_popup.hpp"

namespace zen {

class AchievementViewController;

class AchievementPopup : public BasePopup {
public:
    AchievementViewController* achievementViewController = nullptr;
    std::vector<AchievementData> achievementList;
    // callbackWhenClosePopup: BasePopup's, run when the popup is removed.

    void Setup(std::function<void()> callbackWhenClosePopup);
    void LoadData();
    /// LoadData, then hands the achievements to the list.
    void Start() override;
};

}  // namespace zen
