#include "platform/render/camera.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/screen.hpp"

namespace zen {

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec2 Camera::viewSize() const { return {2 * orthographicSize_ * aspect(), 2 * orthographicSize_}; }

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Engine::Get().ForEachComponent([&](Component* c) {
        if (tagged || c->isDestroyed() || !c->isActiveAndEnabled()) return;
        if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (!first) first = cam;
            if (cam->gameObject().CompareTag("MainCamera")) tagged = cam;
        }
    });
    return tagged ? tagged : first;
}

Vec3 Camera::ViewportToWorldPoint(Vec2 vp) const {
    const Vec3 p = const_cast<Camera*>(this)->transform().position();
    const Vec2 s = viewSize();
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
