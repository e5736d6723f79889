#pragma once
// One achievement of the list: title, description, reward, progress for the counted goals, a share
// button for the "share" goal, and the claim button (while complete and unclaimed) or the claimed mark.
#include <functional>

#include "data/achievement_data.hpp"
#include "data/base_collection_row.hpp"
#include "platform/core/event.hpp"

namespace zen {

class GameObject;
class Button;
class Label;

class AchievementCellView : public BaseCollectionRow {
public:
    /// Raised by a claim press: the achievement and this row's ClaimSuccess.
    using AchievementClaimAction = Event<const AchievementData&, std::function<void()>>;
    static inline AchievementClaimAction achievementClaimClicked;
    /// Raised by the share button: the achievement and this row's ShareFbSuccess.
    using ShareFacebookAction = Event<const AchievementData&, std::function<void()>>;
    static inline ShareFacebookAction shareFacebookClicked;

    AchievementData achievementData;
    GameObject* claimSuccessObj = nullptr;
    Button* claimBtn = nullptr;
    Label* titleTxt = nullptr;
    Label* desTxt = nullptr;
    Label* rewardTxt = nullptr;
    Button* shareBtn = nullptr;
    Label* processTxt = nullptr;

    void SetData(const AchievementData& data);
    void ClaimReward();
    void ClaimSuccess();
    void ShareFbSuccess();
};

}  // namespace zen
