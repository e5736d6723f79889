#pragma once
// The one table of the application's scenes: each name with the function that builds it. The scene
// loader opens only names registered here and refuses others with a log line.
#include <string>
#include <vector>

namespace zen {

class SceneRegistry {
public:
    /// The start-up scene's name.
    static constexpr const char* kStartup = "Init";
    static constexpr const char* kMenu = "Menu";
    static constexpr const char* kGame = "Game";
    /// `zentrova calibrate`: the latency calibration screen alone.
    static constexpr const char* kCalibration = "Calibration";

    /// Registers every scene that this build has, and the object templates they use (idempotent).
    static void RegisterAll();
    /// The names RegisterAll registers, in table order.
    static std::vector<std::string> Names();
};

}  // namespace zen
