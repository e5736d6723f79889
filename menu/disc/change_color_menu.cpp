/*
 * Cycles the menu through its colour themes. Awake only picks a starting index and shows nothing;
 * the first ChangeSetColor shows the theme after it.
 */
#include "menu/disc/change_color_menu.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "services/foundation/utils.hpp"

namespace zen {

void ChangeColorMenu::Awake() {
    currentIndexSetColor = setColors.empty() ? 0 : Utils::RandomRange(0, static_cast<int>(setColors.size()));
}

void ChangeColorMenu::ChangeSetColor() {
    if (setColors.empty()) return;
    // Wraps at the end: with three themes, index 2 gives (2 + 1) % 3 = 0.
    currentIndexSetColor = (currentIndexSetColor + 1) % static_cast<int>(setColors.size());
    const SetColorMenu& theme = setColors[static_cast<std::size_t>(currentIndexSetColor)];
    if (bgSr) bgSr->SetColor(theme.bgColor);
    if (discImg) discImg->SetSprite(theme.discSpr);
    // Switches off the effects of the other themes too, so at most one stays active.
    for (std::size_t i = 0; i < fxBgObj.size(); ++i)
        if (fxBgObj[i]) fxBgObj[i]->SetActive(static_cast<int>(i) == currentIndexSetColor);
}

}  // namespace zen
