#pragma once
// The whole game from the start: registers the scenes and opens the start-up scene, which hands
// over to the menu.
namespace zen::app {

class Application {
public:
    /// Needs a started Runtime (engine, store, audio). Loads "Init" at once.
    static void Launch();
};

}  // namespace zen::app
