#pragma once
// Chooses the graphics quality (high 0, medium 1, low 2). The choice is stored at once and takes
// effect the next time the game scene starts.
#include <functional>

#include "menu/popups/base_popup.hpp"

namespace zen {

class Button;

class SettingQuanlityPopup : public BasePopup {
public:
    static constexpr const char* kPath = "Prefabs/Popup/SettingQuanlityPopup";

    Button* highBtn = nullptr;
    Button* mediumBtn = nullptr;
    Button* lowBtn = nullptr;
    std::function<void()> callbackWhenClose;

    void SetData(std::function<void()> callback) { callbackWhenClose = std::move(callback); }
    void Start() override;

private:
    void Choose(Button* button, int quality);
};

}  // namespace zen
