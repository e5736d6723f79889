#pragma once
// The templates "Prefabs/Popup/SettingPopup" (with its language panel) and
// "Prefabs/Popup/SettingQuanlityPopup".
namespace zen {

class GameObject;

class SettingPopupBuilder {
public:
    static GameObject* Build();
    static GameObject* BuildQuanlity();
};

}  // namespace zen
