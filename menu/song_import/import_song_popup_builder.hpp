#pragma once
// Builds the import screen (template "Prefabs/Popup/ImportSongPopup").
namespace zen {

class GameObject;

class ImportSongPopupBuilder {
public:
    static GameObject* Build();
};

}  // namespace zen
