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
        if (IsNull()) return nullptr;
        return Instance()->gameController;
    }
};

}  // namespace zen
