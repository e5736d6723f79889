#include "app/app_launch.hpp"

#include "app/game_session.hpp"

namespace zen::app {

bool AppLaunch::Start(const std::filesystem::path& dataDir, std::string* error) {
    // Until the start-up scene and the menu exist, a launch opens the first song of the library in
    // the mode "both", with the tutorial as a new player sees it.
    GameSessionOptions so;
    so.song = "0";
    so.mode = ModeGamePlay::both;
    so.tutorialDone = false;
    so.requireChart = false;
    std::string why;
    if (!GameSession::Prepare(dataDir.string(), so, why) && why.rfind("Unknown song", 0) == 0) {
        if (error) *error = why;
        return false;
    }
    // A chart that does not read is shown in the scene as a notice.
    GameSession::LoadGameScene();
    return true;
}

}  // namespace zen::app
