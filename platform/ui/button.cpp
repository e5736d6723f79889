/*
 * Turns pointer events into clicks and keeps the target graphic's tint in step with the button's
 * state. A press only marks the button; the release decides whether it was a click and raises the
 * events.
 */
#include "platform/ui/button.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/ui/graphic.hpp"

namespace zen {

void Button::Start() {
    if (!target_) target_ = GetComponent<Graphic>();
    ApplyTint();
}

void Button::SetInteractable(bool i) {
    interactable_ = i;
    if (!i) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && FadeGroup::InteractableAt(gameObject()); }

void Button::SetColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedColor_ = pressed;
    disabled_ = disabled;
    ApplyTint();
}

// Disabled wins over pressed. Only the button's own flag counts here, not the fade groups above
// it.
void Button::ApplyTint() {
    Graphic* g = target_ ? target_ : GetComponent<Graphic>();
    if (!g) return;
    g->SetStateTint(!interactable_ ? disabled_ : (pressed_ ? pressedColor_ : normal_));
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    pressed_ = true;
    ApplyTint();
}

// The press is cleared before listeners run, and the conditions are tested again because they may
// have changed since the press.
void Button::OnPointerUp(const PointerEvent&, bool inside) {
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    if (!inside || !IsInteractable() || !isActiveAndEnabled()) return;
    ++clicks_;
    AnyClick.Raise(this);
    onClick_.Raise();
}

void Button::OnPressCanceled() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

}  // namespace zen
