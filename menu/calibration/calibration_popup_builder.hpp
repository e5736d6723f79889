#pragma once
// Builds the calibration screen's popup (registered under CalibrationPopup::kPath).
namespace zen {

class GameObject;

class CalibrationPopupBuilder {
public:
    static GameObject* Build();
};

}  // namespace zen
