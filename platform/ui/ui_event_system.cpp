/*
 * Turns the raw pointer state of each frame into calls on UI handlers. A press is hit-tested once,
 * and the handlers found then are kept in one shared State until release, so later moves reach
 * them even when the pointer has left the element. From the hit graphic the search climbs the
 * parents, separately for press, drag and wheel, so a button inside a list can take the tap while
 * the list takes the drag. Process is meant to run once per frame, after input is updated.
 */
#include "platform/ui/ui_event_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_renderer.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zen {
namespace {

// A handler remembered between frames, checked for life before every use.
struct HandlerRef {
    // The id is what proves the object still exists; the raw pointer alone could dangle after a
    // destroy.
    std::uint64_t objectId = 0;
    PointerHandler* handler = nullptr;
    Canvas* canvas = nullptr;

    PointerHandler* get() const {
        if (!handler) return nullptr;
        GameObject* o = GameObject::FromId(objectId);
        if (!o || o->isDestroyed()) return nullptr;
        // The object may have outlived the component, so the stored pointer is only compared with
        // the present ones and not followed until it matches.
        for (const auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) == handler) return handler;
        return nullptr;
    }
};

struct State {
    HandlerRef press, drag;
    bool down = false;
    bool dragging = false;
    Vec2 pressPos, lastPos;  // canvas units
};
State& S() {
    static State s;
    return s;
}

struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

Hit RaycastImpl(Vec2 screen) {
    Hit best;
    for (Canvas* cv : Canvas::AllInDrawOrder()) {
        // Each canvas has its own units, so the point is converted again before it is tested
        // against that canvas's rectangles.
        const Vec2 p = cv->ScreenToCanvas(screen);
        CanvasRenderer::Walk(*cv, [&](const UiVisit& v) {
            if (!v.raycastAllowed || !v.graphic->raycastTarget()) return;
            if (v.clip && !v.clip->Contains(p)) return;
            if (!v.rect.Contains(p)) return;
            best = {v.graphic, cv};  // later in drawing order wins
        });
    }
    return best;
}

template <class Pred>
HandlerRef FindHandler(GameObject* from, Canvas* canvas, Pred pred) {
    // The nearest enabled handler that accepts the predicate wins, beginning with the hit object
    // itself.
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && pred(*h)) return {o->id(), h, canvas};
        }
        // Tested after the object's components, so a handler on the canvas object still counts but
        // the climb goes no further.
        if (o->GetComponent<Canvas>()) break;
    }
    return {};
}

PointerEvent MakeEvent(Canvas* canvas, Vec2 screen) {
    PointerEvent e;
    e.position = canvas ? canvas->ScreenToCanvas(screen) : screen;
    e.pressPosition = S().pressPos;
    // Measured from the previous position, so the event must be made before lastPos is moved on.
    e.delta = e.position - S().lastPos;
    return e;
}

}  // namespace

Graphic* UiEventSystem::Raycast(Vec2 screen) { return RaycastImpl(screen).graphic; }

bool UiEventSystem::IsPointerOverUi() { return Raycast(Input::PointerScreenPosition()) != nullptr; }

void UiEventSystem::Reset() { S() = State{}; }

bool UiEventSystem::PointerDownOutside(const GameObject& panel, bool* inside) {
    if (inside) *inside = false;
    if (!panel.activeInHierarchy() || !Input::PointerDown()) return false;
    const auto* rt = panel.GetComponent<RectTransform>();
    // A panel without a RectTransform contains no point, so a press then counts as outside.
    const bool in = rt && rt->ContainsScreenPoint(Input::PointerScreenPosition());
    if (inside) *inside = in;
    return !in;
}

void UiEventSystem::Process() {
    State& s = S();
    const Vec2 screen = Input::PointerScreenPosition();

    if (Input::PointerDown()) {
        s = State{};
        const Hit hit = RaycastImpl(screen);
        if (hit.graphic) {
            GameObject* o = &hit.graphic->gameObject();
            s.press = FindHandler(o, hit.canvas, [](PointerHandler& h) { return h.wantsPress(); });
            s.drag = FindHandler(o, hit.canvas, [](PointerHandler& h) { return h.wantsDrag(); });
            s.down = true;
            // Both positions are set before the event is made, which gives the press event a delta
            // of zero.
            s.pressPos = s.lastPos = hit.canvas->ScreenToCanvas(screen);
            const PointerEvent e = MakeEvent(hit.canvas, screen);
            if (auto* h = s.press.get()) h->OnPointerDown(e);
            // A handler that takes both press and drag is told only once. The references are
            // looked up again because the first callback may have destroyed something.
            if (auto* h = s.drag.get(); h && h != s.press.get()) h->OnPointerDown(e);
        }
    }

    if (s.down) {
        Canvas* cv = s.drag.canvas ? s.drag.canvas : s.press.canvas;
        const PointerEvent e = MakeEvent(cv, screen);
        if (!s.dragging && s.drag.get()) {
            const Vec2 moved = e.position - s.pressPos;
            // Each axis is tested alone: a move of (10, 10) is still a press, while (13, 0) starts
            // a drag.
            if (std::fabs(moved.x) > kDragThreshold || std::fabs(moved.y) > kDragThreshold) {
                s.dragging = true;
                if (auto* p = s.press.get(); p && p != s.drag.get()) p->OnPressCanceled();
                // Dropping the press here means that the release after a drag sends no
                // OnPointerUp.
                s.press = {};
                if (auto* d = s.drag.get()) d->OnBeginDrag(e);
            }
        }
        if (s.dragging && (e.delta.x != 0 || e.delta.y != 0))
            if (auto* d = s.drag.get()) d->OnDrag(e);
        s.lastPos = e.position;

        // The held test also ends a press whose up event did not arrive in this frame.
        if (Input::PointerUp() || !Input::PointerHeld()) {
            if (s.dragging) {
                if (auto* d = s.drag.get()) d->OnEndDrag(e);
            } else if (auto* p = s.press.get()) {
                // Inside when the element under the pointer still leads to the pressed handler.
                const Hit hit = RaycastImpl(screen);
                bool inside = false;
                if (hit.graphic) {
                    const HandlerRef again =
                        FindHandler(&hit.graphic->gameObject(), hit.canvas, [](PointerHandler& h) { return h.wantsPress(); });
                    // Comparing handlers and not graphics lets a release on another child of the
                    // same button count as inside.
                    inside = again.handler == p;
                }
                p->OnPointerUp(e, inside);
            }
            s = State{};
        }
    }

    // The wheel needs no press: its target is looked up afresh under the pointer.
    const Vec2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        const Hit hit = RaycastImpl(screen);
        if (hit.graphic) {
            HandlerRef h = FindHandler(&hit.graphic->gameObject(), hit.canvas, [](PointerHandler& x) { return x.wantsScroll(); });
            if (auto* p = h.get()) {
                PointerEvent e = MakeEvent(hit.canvas, screen);
                e.scroll = wheel;
                p->OnScroll(e);
            }
        }
    }
}

}  // namespace zen
