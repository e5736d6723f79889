#pragma once
// The daily-rewards popup: the quests with their claim buttons. No menu button opens it; it is
// reached from scripted runs and the developer console.
#include <functional>
#include <vector>

#include "data/daily_reward.hpp"
#include "menu/popups/base_popup.hpp"

namespace zen {

class DailyRewardViewController;

class DailyRewardPopup : public BasePopup {
public:
    DailyRewardViewController* dailyRewardViewController = nullptr;
    std::vector<DailyReward> dailyRewards;
    // callbackWhenClosePopup: BasePopup's, run when the popup is removed.

    void Setup(std::function<void()> callbackWhenClosePopup);
    void LoadData();
    /// LoadData, then hands the quests to the list.
    void Start() override;
};

}  // namespace zen
