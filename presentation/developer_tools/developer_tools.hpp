#pragma once
// Builds the developer tools' object: a canvas of its own above every scene's (not the popups'
// "CanvasOverlay"), the console panel and the two overlays, all hidden, kept across scenes.
namespace zen {

class GameObject;

class DeveloperTools {
public:
    /// The root object "gmCommand" carrying the DeveloperConsole.
    static GameObject* Build();
};

}  // namespace zen
