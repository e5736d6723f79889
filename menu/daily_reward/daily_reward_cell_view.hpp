#pragma once
// One quest of the daily-rewards list: title, description, reward, and the claim button (while
// complete and unclaimed) or the claimed mark.
#include <functional>

#include "data/base_collection_row.hpp"
#include "data/daily_reward.hpp"
#include "platform/core/event.hpp"

namespace zen {

class GameObject;
class Button;
class Label;

class DailyRewardCellView : public BaseCollectionRow {
public:
    /// Raised by a claim press: the quest and this row's ClaimSuccess.
    using DailyRewardClaimAction = Event<const DailyReward&, std::function<void()>>;
    static inline DailyRewardClaimAction dailyRewardClaimClicked;

    DailyReward dailyReward;
    GameObject* claimSuccessObj = nullptr;
    Button* claimBtn = nullptr;
    Label* titleTxt = nullptr;
    Label* desTxt = nullptr;
    Label* rewardTxt = nullptr;

    void SetData(const DailyReward& quest);
    void ClaimReward();
    void ClaimSuccess();
};

}  // namespace zen
