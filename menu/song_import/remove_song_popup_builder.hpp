#pragma once
// Builds the question asked before an imported song is removed (template "Prefabs/Popup/RemoveSongPopup").
namespace zen {

class GameObject;

class RemoveSongPopupBuilder {
public:
    static GameObject* Build();
};

}  // namespace zen
