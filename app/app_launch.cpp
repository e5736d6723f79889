#include "app/app_launch.hpp"

#include "app/startup/application.hpp"

namespace zen::app {

bool AppLaunch::Start(const std::filesystem::path& dataDir, std::string* error) {
    // The runtime has opened the player's store in dataDir; the start-up scene does the rest.
    (void)dataDir;
    (void)error;
    Application::Launch();
    return true;
}

}  // namespace zen::app
