/*
 * Closes a popup once: the close button leads to Hide, which starts the fade-out and passes the
 * callbacks along as its completion.
 */
#include "menu/popups/base_popup.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void BasePopup::Awake() {
    if (!closeBtn) return;
    closeBtn->AddListener([this] {
        Utilities::FxButtonPress(&closeBtn->transform(), true);
        Hide();
    });
}

void BasePopup::Hide(std::function<void()> OnComplete) {
    if (hiding_) return;
    // Never reset, so a popup that has begun to hide cannot be reused.
    hiding_ = true;
    if (closeBtn) Utilities::FxButtonPress(&closeBtn->transform(), true);
    Utilities::UnloadObject(&gameObject(), [this, OnComplete = std::move(OnComplete)] {
        if (OnComplete) OnComplete();
        if (callbackWhenClosePopup) callbackWhenClosePopup();
    });
}

}  // namespace zen
