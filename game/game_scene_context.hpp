#pragma once
// The key objects of the "Game" scene, handed from the gameplay scene builder to the presentation
// builder (BuildGameScenePresentation) so each side can wire what it owns to what the other made.
// Gameplay fills the first block before the call; presentation fills the second block during it.
namespace zen {

class GameObject;
class GameController;
class PlayerManager;
class BossManager;
class WorldManager;
class TrackPalette;
class FxGameManager;

struct GameSceneContext {
    // --- made by gameplay before BuildGameScenePresentation ---
    GameObject* sceneRoot = nullptr;           // parent of the track scenery
    GameObject* cameraObj = nullptr;           // orthographic camera (child of the follow object)
    GameObject* mainObjectCameraFollow = nullptr;  // what the camera rig follows; at (0, 5.5, -10)
    GameObject* canvasObj = nullptr;           // UI overlay canvas root (tag "Canvas")
    GameObject* canvasOverlayObj = nullptr;    // popup canvas (tag "CanvasOverlay")
    GameController* gameController = nullptr;
    PlayerManager* player = nullptr;           // the character made from "Prefabs/Players/Player_" + id
    BossManager* bossManager = nullptr;
    WorldManager* worldManager = nullptr;
    GameObject* normalObj = nullptr;           // normal-layout scenery root
    GameObject* middleObj = nullptr;           // middle-layout scenery root
    GameObject* scoreLabelObj = nullptr;       // the score label on the canvas
    GameObject* tapToStartObj = nullptr;       // tap-to-start overlay (fade group)
    GameObject* blackPanelObj = nullptr;       // full-screen black panel (fade group)

    // Scene geometry chosen by gameplay (world units).
    float cameraHalfHeight = 0;   // orthographic half-height
    float cameraAspect = 0;       // width / height
    float screenWidthWorld = 0;   // 2 × half-height × aspect
    float posXTileScreen = 0;     // wall centre line distance from the screen centre

    // --- made by presentation during BuildGameScenePresentation (null until then) ---
    TrackPalette* changeColorManager = nullptr;
    FxGameManager* fxGameManager = nullptr;
    GameObject* uiRevivalObj = nullptr;        // revival panel (inactive, fade group)
    GameObject* countdownRevivalObj = nullptr; // revival resume countdown (inactive)
    GameObject* uiGameOverObj = nullptr;       // results panel (inactive, fade group)
    GameObject* fxHighScoreObj = nullptr;      // high-score effect (inactive)
    GameObject* missTileObj = nullptr;         // missed-tile marker (inactive)
    GameObject* readyGoObj = nullptr;          // ready-go display (inactive), may stay null
};

}  // namespace zen
