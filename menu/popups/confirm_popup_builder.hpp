#pragma once
// The template "Prefabs/Popup/ConfirmPopup": a framed text with a close button.
namespace zen {

class GameObject;

class ConfirmPopupBuilder {
public:
    static GameObject* Build();
};

}  // namespace zen
