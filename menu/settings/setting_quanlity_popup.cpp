/*
 * Turns a press on one of three buttons into a stored number, 0, 1 or 2, then closes the popup and
 * runs the callback given through SetData. The callback comes after the save, so it can already
 * read the new choice.
 */
#include "menu/settings/setting_quanlity_popup.hpp"

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void SettingQuanlityPopup::Start() {
    if (highBtn) highBtn->AddListener([this] { Choose(highBtn, 0); });
    if (mediumBtn) mediumBtn->AddListener([this] { Choose(mediumBtn, 1); });
    if (lowBtn) lowBtn->AddListener([this] { Choose(lowBtn, 2); });
}

void SettingQuanlityPopup::Choose(Button* button, int quality) {
    if (isHiding()) return;  // a second press during the fade-out changes nothing
    Utilities::FxButtonPress(&button->transform(), true);
    DataManager::SetInt(SaveTag::QuanlityGamePlay, quality);
    Hide();
    if (callbackWhenClose) callbackWhenClose();
}

}  // namespace zen
