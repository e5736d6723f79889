/*
 * Sets the confirm popup's message; without a label the call does nothing.
 */
#include "menu/popups/confirm_popup.hpp"

#include "platform/ui/label.hpp"

namespace zen {

void ConfirmPopup::SetData(const std::string& des) {
    if (desTxt) desTxt->SetText(des);
}

}  // namespace zen
