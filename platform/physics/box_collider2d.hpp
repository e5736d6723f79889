#pragma once
// An axis-aligned box collider (in its object's local space): size and offset in local units.
#include "platform/physics/collider2d.hpp"

namespace zen {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size) { SetOffset(offset); }

    /// Full width and height before scaling (default 1 × 1). Sizes below 0.01 are raised to it
    /// with a warning, since a flat box cannot collide.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void LocalOutline(std::vector<Vec2>& out) const override;

private:
    Vec2 size_{1, 1};
    bool warned_ = false;
};

}  // namespace zen
