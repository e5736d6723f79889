/*
 * Converts between world units, viewport fractions and window pixels, and picks the main camera.
 * The pixel conversions go through the viewport ones, which rest on viewSize(). Cameras enter a
 * shared list when enabled and leave it when disabled, and main() searches only that list.
 */
#include "platform/render/camera.hpp"

#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/render/screen.hpp"

namespace zen {

float Camera::aspect() const {
    // A kept aspect ratio is exact; the view's whole pixels would round it a little per window.
    if (Screen::viewAspect() > 0) return Screen::viewAspect();
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// A half height of 5 at an aspect of 1.6 gives a view of 16 by 10 units.
Vec2 Camera::viewSize() const { return {2 * orthographicSize_ * aspect(), 2 * orthographicSize_}; }

namespace {
// Enabled cameras in enabling order; main() is asked many times a frame.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* cam : EnabledCameras()) {
        // Passed over before the tag test, so a destroyed camera is neither the match nor the
        // fallback.
        if (cam->isDestroyed()) continue;
        if (cam->gameObject().CompareTag("MainCamera")) return cam;
        // Only remembered, because a tagged camera may still follow in the list.
        if (!first) first = cam;
    }
    return first;
}

Vec3 Camera::ViewportToWorldPoint(Vec2 vp) const {
    const Vec3 p = const_cast<Camera*>(this)->transform().position();
    const Vec2 s = viewSize();
    // The camera sits at viewport 0.5, 0.5. With a view 16 wide, 0.75 lies 0.25 * 16 = 4 units
    // right of it.
    return {p.x + (vp.x - 0.5f) * s.x, p.y + (vp.y - 0.5f) * s.y, 0};
}

Vec2 Camera::WorldToViewportPoint(Vec3 w) const {
    const Vec3 p = const_cast<Camera*>(this)->transform().position();
    const Vec2 s = viewSize();
    return {(w.x - p.x) / s.x + 0.5f, (w.y - p.y) / s.y + 0.5f};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ViewportToWorldPoint({screen.x / Screen::width(), screen.y / Screen::height()});
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 v = WorldToViewportPoint(world);
    return {v.x * Screen::width(), v.y * Screen::height()};
}

}  // namespace zen
