#pragma once
// A popup with one text and a close button, for messages that wait for the player.
#include <string>

#include "menu/popups/base_popup.hpp"

namespace zen {

class Label;
class GameObject;

class ConfirmPopup : public BasePopup {
public:
    static constexpr const char* kPath = "Prefabs/Popup/ConfirmPopup";
    Label* desTxt = nullptr;

    void SetData(const std::string& des);
};

}  // namespace zen
