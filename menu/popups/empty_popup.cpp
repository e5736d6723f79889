/*
 * Makes builders for popups that consist of only a frame, a title and a close button.
 */
#include "menu/popups/empty_popup.hpp"

#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"

namespace zen {

std::function<GameObject*()> EmptyPopup::Builder(std::string resourcePath, std::string titleKey) {
    // The lambda owns its strings, because it runs after Builder has returned.
    return [resourcePath = std::move(resourcePath), titleKey = std::move(titleKey)] {
        PopupFrame f = PopupFrame::Build(resourcePath, {900, 1100}, titleKey);
        auto* p = f.root->AddComponent<EmptyPopup>();
        p->closeBtn = f.closeBtn;
        return f.root;
    };
}

}  // namespace zen
