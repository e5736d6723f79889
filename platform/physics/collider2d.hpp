#pragma once
// A collision shape on a scene object: solid, or a trigger (sensor) that only reports overlaps.
// It moves with the Rigidbody2D on its object or nearest parent; without one it sits on a static
// body that follows its object's transform. The body is chosen when the collider (or a body above
// it) enters the simulation; after re-parenting under another body, disable and enable it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class Rigidbody2D;
namespace physics_detail {
struct ColliderSlot;
class WorldImpl;
}  // namespace physics_detail

struct Bounds2D {
    Vec2 min, max;  // world units
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape in the object's local space (scaled and turned with it).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// Coulomb friction (default 0: bodies slide along walls), bounciness 0..1 (default 0) and
    /// density in mass per square unit (default 1).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);

    /// The body this collider moves with, or null when it is static.
    Rigidbody2D* attachedRigidbody() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// A solid contact or a trigger overlap with `other` is current (as delivered so far).
    bool IsTouching(const Collider2D& other) const;
    /// World-space box around the shape (empty at the object's position when not attached).
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;

    /// In the simulation now (enabled, object active, a physics world exists).
    bool isAttached() const { return slot_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    /// The outline (convex, at most 8 corners) in the object's local space, offset included.
    virtual void LocalOutline(std::vector<Vec2>& out) const = 0;
    /// Subclasses call this when their outline changed.
    void ShapeChanged();

private:
    friend class physics_detail::WorldImpl;
    physics_detail::ColliderSlot* slot_ = nullptr;
    Vec2 offset_;
    float friction_ = 0;
    float bounciness_ = 0;
    float density_ = 1;
    bool isTrigger_ = false;
};

}  // namespace zen
