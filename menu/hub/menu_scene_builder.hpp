#pragma once
// Builds the "Menu" scene: background and colour themes, the counters bar, the disc with its play
// button, the song list, the hub's buttons, the mode panel and the overlay canvas for popups;
// registers the scene, the row template and every menu popup.
namespace zen {

class MenuManager;
class ListSongViewController;

struct MenuSceneContext {
    MenuManager* menuManager = nullptr;
    ListSongViewController* listSongViewController = nullptr;
};

class MenuSceneBuilder {
public:
    static constexpr const char* kSceneName = "Menu";
    /// Registers the scene "Menu" and the templates it uses (idempotent; tests use it, the
    /// application's scene registry registers the scene itself).
    static void Register();
    /// The row template and every menu popup (idempotent).
    static void RegisterTemplates();
    static void BuildScene();
    /// The objects of the last built menu scene.
    static MenuSceneContext& Current();
};

}  // namespace zen
