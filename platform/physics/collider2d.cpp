/*
 * Keeps a collider's settings and links it to the current physics world. Enabling asks the world
 * to attach the collider, while disabling or destroying it asks for the reverse. slot_ is the
 * shared state: while it is set, each setter stores its value first and then tells the world what
 * changed. The geometry queries instead rebuild the outline from LocalOutline and the transform,
 * so they also answer for a detached collider.
 */
#include "platform/physics/collider2d.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/physics/world_impl.hpp"

namespace zen {

namespace {
physics_detail::WorldImpl* World() { return physics_detail::WorldImpl::current(); }

void WarnNoWorld(const GameObject& o) {
    // The flag is shared by all colliders, so only the first one enabled without a world is named
    // in the log.
    static bool warned = false;
    if (warned) return;
    warned = true;
    LogWarning("No physics world: the collider of '" + o.name() + "' (and any after it) is not simulated");
}

// World corners of a collider's outline.
std::vector<Vec2> WorldOutline(const Transform& t, const std::vector<Vec2>& local) {
    const Mat4 m = t.WorldMatrix();
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec2 c : local) out.push_back(m.TransformPoint({c.x, c.y, 0}).xy());
    return out;
}
}  // namespace

Collider2D::~Collider2D() {
    if (auto* w = World()) w->Forget(*this);
}

void Collider2D::OnEnable() {
    if (auto* w = World())
        w->AttachCollider(*this);
    else
        WarnNoWorld(gameObject());
}

void Collider2D::OnDisable() {
    if (auto* w = World()) w->DetachCollider(*this);
}

void Collider2D::OnDestroy() { OnDisable(); }

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A set slot_ is taken to mean that a world is current, so World() is used without a null
    // check here and in the setters below.
    if (slot_) World()->ColliderTriggerChanged(*slot_);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    if (slot_) World()->ColliderMaterialChanged(*slot_);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (slot_) World()->ColliderMaterialChanged(*slot_);
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    if (slot_) World()->ColliderMaterialChanged(*slot_);
}

void Collider2D::ShapeChanged() {
    if (slot_) World()->ColliderShapeChanged(*slot_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // An attached collider answers from the body it was really given, where rb is null for a
    // static one. Only a detached collider searches the hierarchy, which shows the body above it
    // at this moment.
    if (slot_) return slot_->body ? slot_->body->rb : nullptr;
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

const std::string& Collider2D::tag() const { return gameObject().tag(); }

bool Collider2D::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

bool Collider2D::IsTouching(const Collider2D& other) const {
    auto* w = World();
    return w && w->IsTouching(*this, other);
}

Bounds2D Collider2D::bounds() const {
    std::vector<Vec2> local;
    LocalOutline(local);
    const auto pts = WorldOutline(transform(), local);
    if (pts.empty()) {
        const Vec2 p = transform().position().xy();
        return {p, p};
    }
    // Starting from the first corner rather than from zero keeps the origin out of a box that lies
    // far from it.
    Bounds2D b{pts[0], pts[0]};
    for (Vec2 p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 q) const {
    std::vector<Vec2> local;
    LocalOutline(local);
    const auto pts = WorldOutline(transform(), local);
    if (pts.size() < 3) return false;
    // Inside a convex outline of either winding: every edge sees the point on the same side.
    int sign = 0;
    // The sign of the cross product tells on which side of the edge from a to b the point lies.
    // For the square (0,0), (2,0), (2,2), (0,2), point (1,1) gives 2 on each edge and is inside;
    // point (3,1) gives 2 on the first edge and -2 on the second, so it is outside.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        // A point exactly on an edge's line has no side, so that edge casts no vote and points on
        // the border count as inside.
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

}  // namespace zen
