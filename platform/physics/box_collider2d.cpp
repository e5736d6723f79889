/*
 * Stores a box's size and turns it into four corners for the collider base class; unusable sizes
 * are kept as given and corrected only when the outline is built.
 */
#include "platform/physics/box_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace zen {

namespace {
constexpr float kMinSize = 0.01f;
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    // Negating the >= tests makes NaN count as too small as well; warned_ limits this to one
    // warning per collider.
    if (!(std::abs(size.x) >= kMinSize && std::abs(size.y) >= kMinSize) && !warned_) {
        warned_ = true;
        LogWarning("BoxCollider2D on '" + gameObject().name() + "': size " + std::to_string(size.x) + " x " +
                   std::to_string(size.y) + " is raised to at least " + std::to_string(kMinSize));
    }
    ShapeChanged();
}

// Negative sizes lose their sign, and NaN or infinity becomes kMinSize. Size (4, 0) with offset
// (1, 0) gives x from -1 to 3 and y from -0.005 to 0.005.
void BoxCollider2D::LocalOutline(std::vector<Vec2>& out) const {
    const float sx = std::isfinite(size_.x) ? std::abs(size_.x) : kMinSize;
    const float sy = std::isfinite(size_.y) ? std::abs(size_.y) : kMinSize;
    const float hx = std::max(sx, kMinSize) * 0.5f;
    const float hy = std::max(sy, kMinSize) * 0.5f;
    const Vec2 o = offset();
    out.assign({{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}});
}

}  // namespace zen
