#pragma once
// The one place where the game's scenes are registered: the start-up scene "Init", "Menu" and
// "Game", each a builder function.
namespace zen::app {

class SceneRegistry {
public:
    /// Idempotent.
    static void RegisterAll();
};

}  // namespace zen::app
