#pragma once
// Brings up the game's online services on the start-up scene's first frame. For now it creates
// the main-thread dispatcher; the analytics, remote-configuration and attribution clients start
// from here once they exist.
#include "services/foundation/corvella_singletons.hpp"

class GameInitialManager : public Corvella::Utils::SingletonMono<GameInitialManager> {
public:
    void Start() override;
};
