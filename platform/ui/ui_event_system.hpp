#pragma once
// Pointer hit-testing and delivery for the overlay canvases. The element hit is the last one drawn
// under the pointer (top canvas first, later siblings and children over earlier ones), skipping
// elements that are not raycast targets, sit under a fade group that does not block raycasts, or
// lie outside a clipping mask.
#include "platform/core/math.hpp"

namespace zen {

class Graphic;
class GameObject;
class RectTransform;

class UiEventSystem {
public:
    /// Delivers this frame's pointer events (the input system calls it after input is updated).
    static void Process();
    /// The graphic hit at a screen point (pixels, y up), or null.
    static Graphic* Raycast(Vec2 screen);
    /// The pointer is over a UI element that catches it.
    static bool IsPointerOverUi();
    /// The primary pointer went down this frame: true when outside the panel's rectangle, false when
    /// inside; both false when the pointer did not go down or the panel is inactive. `inside` gets
    /// the other answer.
    static bool PointerDownOutside(const GameObject& panel, bool* inside = nullptr);
    /// Forgets the current press and drag (scene changes, tests).
    static void Reset();
    /// Canvas units a press may move before it becomes a drag.
    static constexpr float kDragThreshold = 12.f;
};

}  // namespace zen
