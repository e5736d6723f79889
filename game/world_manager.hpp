#pragma once
// The game scene's registry: the controller, the colour-set manager and the effects board, so
// scene components reach them without searching. The presentation of the scene fills in the last
// two when it is built.
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class GameController;
class TrackPalette;

class WorldManager : public SingletonMono<WorldManager> {
public:
    GameController* gameController = nullptr;
    TrackPalette* changeColorManager = nullptr;
    Component* fxGameManager = nullptr;

    /// The scene's controller, or null when no game scene is loaded.
    static GameController* Controller() {
        WorldManager* w = Find();
        return w ? w->gameController : nullptr;
    }
};

}  // namespace zen
