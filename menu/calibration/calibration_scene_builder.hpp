#pragma once
// The "Calibration" scene of `zentrova calibrate`: the menu's background with the calibration
// screen open over it; closing the screen ends the program.
namespace zen {

class CalibrationSceneBuilder {
public:
    static constexpr const char* kSceneName = "Calibration";
    static void BuildScene();
};

}  // namespace zen
