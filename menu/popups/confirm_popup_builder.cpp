/*
 * Builds the confirm popup on the common popup frame and links the close button and a centred text
 * label to the component, where BasePopup and SetData use them.
 */
#include "menu/popups/confirm_popup_builder.hpp"

#include "menu/popups/confirm_popup.hpp"
#include "menu/popups/popup_frame.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"

namespace zen {

GameObject* ConfirmPopupBuilder::Build() {
    PopupFrame f = PopupFrame::Build(ConfirmPopup::kPath, {900, 700}, "");
    auto* p = f.root->AddComponent<ConfirmPopup>();
    p->closeBtn = f.closeBtn;
    p->desTxt = UiBuilder::CreateLabel("desTxt", f.panel, "", 52, {0.5f, 0.5f}, {0, 0}, {760, 420});
    return f.root;
}

}  // namespace zen
