#include "services/cloud/game_initial_manager.hpp"

#include "services/foundation/do_on_main_thread.hpp"

void GameInitialManager::Start() {
    // The dispatcher keeps itself across scenes on its own first frame.
    DoOnMainThread::Instance();
}
