#pragma once
// Base of the menu's popups: an optional close button that hides the popup, the fade-out that
// removes it, and the opener's callback run when it is gone.
#include <functional>

#include "platform/core/component.hpp"

namespace zen {

class Button;

class BasePopup : public Component {
public:
    Button* closeBtn = nullptr;
    /// Run once when the popup is removed through Hide (after OnComplete): the opener refreshes
    /// what the popup may have changed. Not run when a scene change takes the popup away.
    std::function<void()> callbackWhenClosePopup;

    /// Press effect on closeBtn, a 0.2 s fade-out, OnComplete, callbackWhenClosePopup, removal.
    /// A second call while the popup fades out is ignored.
    virtual void Hide(std::function<void()> OnComplete = {});
    bool isHiding() const { return hiding_; }

    /// Binds closeBtn: press effect with the tap sound, then Hide().
    void Awake() override;

protected:
    BasePopup() = default;

private:
    bool hiding_ = false;
};

}  // namespace zen
