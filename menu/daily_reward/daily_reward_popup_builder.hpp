#pragma once
// The template "Prefabs/Popup/DailyRewardsPopup" and its row template.
namespace zen {

class GameObject;

class DailyRewardPopupBuilder {
public:
    /// Also registers the row template when it is not registered yet.
    static GameObject* Build();
    static GameObject* BuildCell();
};

}  // namespace zen
