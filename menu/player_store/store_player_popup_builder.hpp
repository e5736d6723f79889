#pragma once
// The template "Prefabs/Popup/StorePlayerPopup" and the store items "Prefabs/PlayerItems/player_" +
// position, each placed at its position in the store's grid.
namespace zen {

class GameObject;

class StorePlayerPopupBuilder {
public:
    /// Also registers the item template of every catalogue character not registered yet.
    static GameObject* Build();
    static GameObject* BuildItem(int position);
    static void RegisterItemTemplates(int count);
};

}  // namespace zen
