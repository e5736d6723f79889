#pragma once
// A clickable UI element: click listeners (added, removed one by one or all), interactable flag,
// press state with a tint on its target graphic. A click is a press and release over the button
// with no drag in between.
#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace zen {

class Graphic;

class Button : public Component, public PointerHandler {
public:
    EventToken AddListener(std::function<void()> fn) { return onClick_.Subscribe(std::move(fn)); }
    void RemoveListener(EventToken token) { onClick_.Unsubscribe(token); }
    /// Safe from inside a listener (rows rebind their buttons while being clicked).
    void RemoveAllListeners() { onClick_.Clear(); }
    std::size_t listenerCount() const { return onClick_.Count(); }
    /// Calls the listeners as a click would (regardless of interactable).
    void Invoke() { onClick_.Raise(); }

    /// Not interactable: no clicks, disabled tint; it still catches the pointer.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i);
    /// Interactable here and in every fade group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    /// Graphic tinted by the press state (default: a Graphic on the same object).
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    void SetColors(Color normal, Color pressed, Color disabled);

    bool wantsPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&, bool inside) override;
    void OnPressCanceled() override;
    void OnDisable() override;
    void Start() override;

    /// Every click a pointer delivers to any button, raised before the button's own listeners (so
    /// the scene is still as the player saw it); session recording listens.
    static inline Event<Button*> AnyClick;
    /// Clicks delivered since start (tests, diagnostics).
    long clickCount() const { return clicks_; }

private:
    void ApplyTint();
    Event<> onClick_;
    Graphic* target_ = nullptr;
    Color normal_ = Color::White();
    Color pressedColor_ = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabled_ = Color(0.78f, 0.78f, 0.78f, 0.5f);
    bool interactable_ = true;
    bool pressed_ = false;
    long clicks_ = 0;
};

}  // namespace zen
