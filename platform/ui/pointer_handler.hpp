#pragma once
// What a UI component implements to take pointer events from the UI event system. A press goes to
// the nearest handler above the element that was hit; a drag that moves past a small threshold goes
// to the nearest handler that wants drags (and cancels the press of a button below it).
#include "platform/core/math.hpp"

namespace zen {

struct PointerEvent {
    /// Canvas units of the element's canvas.
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    /// Wheel steps (y > 0 away from the user).
    Vec2 scroll;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool wantsPress() const { return false; }
    virtual bool wantsDrag() const { return false; }
    virtual bool wantsScroll() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    /// `inside`: the pointer is still over this handler's element.
    virtual void OnPointerUp(const PointerEvent&, bool inside) {}
    /// The press turned into a drag elsewhere; no click follows.
    virtual void OnPressCanceled() {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace zen
