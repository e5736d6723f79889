#pragma once
// The template "Prefabs/Popup/DailyChallengePopup" and its row template (one day).
namespace zen {

class GameObject;

class DailyChallengePopupBuilder {
public:
    /// Also registers the row template when it is not registered yet.
    static GameObject* Build();
    static GameObject* BuildCell();
};

}  // namespace zen
