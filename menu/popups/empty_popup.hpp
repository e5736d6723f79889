#pragma once
// A popup with a frame, a title and a close button and nothing else yet: it stands under the
// resource path of a popup whose screen is still to come, so the menu's button opens and closes
// a popup of the right name.
#include <functional>
#include <string>

#include "menu/popups/base_popup.hpp"

namespace zen {

class GameObject;

class EmptyPopup : public BasePopup {
public:
    /// A builder for the template at `resourcePath` titled with the localisation key.
    static std::function<GameObject*()> Builder(std::string resourcePath, std::string titleKey);
};

}  // namespace zen
