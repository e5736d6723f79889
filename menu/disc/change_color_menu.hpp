#pragma once
// The menu's colour themes: a random one when the menu opens, the next one after every preview.
#include <vector>

#include "menu/disc/set_color_menu.hpp"
#include "platform/core/component.hpp"

namespace zen {

class Image;
class GameObject;

class ChangeColorMenu : public Component {
public:
    /// The menu background.
    Image* bgSr = nullptr;
    Image* discImg = nullptr;
    /// One background effect per theme, in the order of setColors.
    std::vector<GameObject*> fxBgObj;
    int currentIndexSetColor = 0;
    std::vector<SetColorMenu> setColors;

    /// A random theme index in [0, number of themes).
    void Awake() override;
    /// Advances to the next theme (wrapping) and shows it.
    void ChangeSetColor();
};

}  // namespace zen
