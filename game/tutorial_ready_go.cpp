/*
 * Passes the call on to the current controller and does nothing without one.
 */
#include "game/tutorial_ready_go.hpp"

#include "game/game_controller.hpp"
#include "game/world_manager.hpp"

namespace zen {

void TutorialReadyGo::EndTotorialReadyGo() {
    if (GameController* gc = WorldManager::Controller()) gc->EndtutorialReadyGo();
}

}  // namespace zen
