#pragma once
// The daily-challenge popup: the seven days of the programme, opened by the menu's daily button.
#include <functional>

#include "menu/popups/base_popup.hpp"

namespace zen {

class DailyChallengePopup : public BasePopup {
public:
    // callbackWhenClosePopup: BasePopup's, run when the popup is removed.
    void Setup(std::function<void()> callbackWhenClosePopup);
};

}  // namespace zen
