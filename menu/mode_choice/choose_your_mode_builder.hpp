#pragma once
// The mode panel of the menu scene: three mode buttons with their marks, start and close.
namespace zen {

class GameObject;

class ChooseYourModeBuilder {
public:
    /// The panel under parent, inactive, named "chooseYourModeObj".
    static GameObject* Build(GameObject* parent);
};

}  // namespace zen
