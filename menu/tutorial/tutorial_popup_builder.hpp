#pragma once
// The template "Prefabs/Popup/TutorialPopup": how to play, with the OK button as its close button.
namespace zen {

class GameObject;

class TutorialPopupBuilder {
public:
    static GameObject* Build();
};

}  // namespace zen
