#pragma once
// `zentrova play --record FILE`: the whole game in a window, as `zentrova` with no command starts
// it, with every frame of one fixed length (paced to real time) so that a headless replay of the
// recorded script runs frame for frame the same session.
#include <string>

#include "game/auto_player.hpp"

namespace zen::app {

class Runtime;

class RecordedSession {
public:
    /// Runs until the window closes or the game quits, then writes the script. `player` (kind
    /// None for a person) may take the taps of runs, as in demos. Returns the exit code.
    static int Run(Runtime& runtime, const std::string& file, const AutoPlayer& player);
};

}  // namespace zen::app
