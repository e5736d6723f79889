#pragma once
// The game scene's registry: the controller, the colour-set manager and the effects board, so
// scene components reach them without searching.
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class GameController;
class ChangeColorManager;
class FxGameManager;

class WorldManager : public SingletonMono<WorldManager> {
public:
    GameController* gameController = nullptr;
    ChangeColorManager* changeColorManager = nullptr;
    FxGameManager* fxGameManager = nullptr;

    /// The scene's controller, or null when no game scene is loaded.
    static GameController* Controller() {
        WorldManager* w = Find();
        return w ? w->gameController : nullptr;
    }
    /// The scene's registry without making one when the scene has none.
    static WorldManager* Find() {
        if (!IsNull()) return Instance();
        if (!Engine::Exists() || !FindObjectOfType<WorldManager>(true)) return nullptr;
        return Instance();
    }
};

}  // namespace zen
