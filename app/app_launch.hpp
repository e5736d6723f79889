#pragma once
// What starting `zentrova` with no command does once the runtime is up, in one place: the window
// run and scripted runs (`zentrova drive`, its `restart` step) call this, so a scripted run starts
// the game exactly as a player does.
#include <filesystem>
#include <string>

namespace zen::app {

class AppLaunch {
public:
    /// Loads the first scene of the application with the player's data in `dataDir`. False with a
    /// message for the player when nothing can be shown.
    static bool Start(const std::filesystem::path& dataDir, std::string* error);
};

}  // namespace zen::app
