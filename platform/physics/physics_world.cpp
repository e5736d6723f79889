/*
 * Owns the simulation object and puts a checked, Box2D-free interface in front of it. The
 * constructor makes this world the current one, registers it with the engine and takes in what is
 * already enabled; after that, Simulate drives each step through impl_. Ray and overlap queries
 * convert their input to Box2D types, let Box2D report candidate fixtures, filter them through the
 * shared Accept test and map the survivors back to colliders by their slots. Overlap results are
 * sorted before they are returned.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/physics/world_impl.hpp"

namespace zen {

namespace {
PhysicsWorld* gWorld = nullptr;

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// Decides whether a query may see a fixture: it needs a slot, sensors need hitTriggers, and the
// layer's bit must be set in the mask.
bool Accept(const b2Fixture* f, LayerMask mask, bool hitTriggers) {
    const auto* s = physics_detail::WorldImpl::SlotOf(f);
    if (!s) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    const int layer = s->collider->gameObject().layer();
    // The range check must come before the shift, since shifting a 32-bit value by a negative
    // amount or by 32 or more is undefined. A layer out of range passes every mask. With mask 8,
    // layer 3 gives 8 >> 3 = 1 and passes, while layer 2 gives 2, whose lowest bit is 0, and is
    // refused.
    return !ValidLayer(layer) || ((mask >> layer) & 1u);
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::WorldImpl>()) {
    if (gWorld) LogWarning("A second physics world replaces the current one");
    gWorld = this;
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    engine.AddSubsystem(this);
    // Bodies first, so colliders find them and do not build static bodies only to move.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    engine.ForEachComponent([&](Component* c) {
        // Components that are inactive now are skipped; their own OnEnable attaches them later.
        if (c->isDestroyed() || !c->isActiveAndEnabled()) return;
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) bodies.push_back(rb);
        if (auto* col = dynamic_cast<Collider2D*>(c)) colliders.push_back(col);
    });
    for (Rigidbody2D* rb : bodies) impl_->AttachRigidbody(*rb);
    for (Collider2D* c : colliders) impl_->AttachCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Get().RemoveSubsystem(this);
    impl_.reset();
    // A newer world may have taken over, so the pointer is cleared only if it still names this
    // one.
    if (gWorld == this) gWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return gWorld; }

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world().GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { impl_->world().SetGravity(b2Vec2(g.x, g.y)); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        LogError("IgnoreLayerCollision: layers must be 0.." + std::to_string(kLayerCount - 1) + ", got " +
                 std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    impl_->SetIgnore(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const { return impl_->maskOf(layer); }

void PhysicsWorld::SetSolverIterations(int velocityIterations, int positionIterations) {
    // Counts below 1 are raised to 1, so each solver phase runs at least once per step.
    impl_->SetIterations(std::max(1, velocityIterations), std::max(1, positionIterations));
}

void PhysicsWorld::Simulate(float dt) { impl_->Step(dt); }

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }

std::size_t PhysicsWorld::touchingContactCount() const {
    std::size_t n = 0;
    // Box2D's list also holds pairs whose bounding boxes overlap while their shapes do not, hence
    // the IsTouching test.
    for (const b2Contact* c = impl_->world().GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                  bool hitTriggers) const {
    const float len = direction.Length();
    // The negated comparisons also reject NaN, and a zero-length direction must stop here because
    // it is divided by len below.
    if (!(len > 0) || !(distance > 0) || !std::isfinite(distance)) return std::nullopt;
    const b2Vec2 p1(origin.x, origin.y);
    // Dividing by len makes the cast exactly `distance` long whatever the direction's length:
    // direction (0, 2) with distance 10 ends 10 units above the origin, not 20.
    const b2Vec2 p2(origin.x + direction.x / len * distance, origin.y + direction.y / len * distance);
    struct Closest : b2RayCastCallback {
        LayerMask mask;
        bool triggers;
        const b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
            if (!Accept(f, mask, triggers)) return -1;
            best = f;
            point = p;
            normal = n;
            fraction = frac;
            // Returning the fraction clips the ray at this hit. Box2D reports fixtures in no fixed
            // order, but after clipping only nearer ones can follow, so the last one stored is the
            // nearest.
            return frac;
        }
    } cb;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    impl_->world().RayCast(&cb, p1, p2);
    if (!cb.best) return std::nullopt;
    RaycastHit2D hit;
    hit.collider = physics_detail::WorldImpl::SlotOf(cb.best)->collider;
    hit.point = {cb.point.x, cb.point.y};
    hit.normal = {cb.normal.x, cb.normal.y};
    hit.fraction = cb.fraction;
    // The fraction is relative to the whole cast, so 0.25 of a cast of 10 units is a hit at 2.5.
    hit.distance = cb.fraction * distance;
    return hit;
}

namespace {
struct Gather : b2QueryCallback {
    LayerMask mask;
    bool triggers;
    const b2Shape* shape = nullptr;  // null: point test
    b2Vec2 point;
    std::vector<const physics_detail::ColliderSlot*> found;
    bool ReportFixture(b2Fixture* f) override {
        // Returning true means "continue the query", not "hit"; false would end the search at the
        // first refused fixture.
        if (!Accept(f, mask, triggers)) return true;
        // The query polygon already has its centre and angle baked into its vertices, so it takes
        // the identity transform, while the fixture's shape needs that of its body.
        const bool hit = shape ? b2TestOverlap(shape, 0, f->GetShape(), 0, b2Transform(b2Vec2(0, 0), b2Rot(0)),
                                               f->GetBody()->GetTransform())
                               : f->TestPoint(point);
        if (hit) found.push_back(physics_detail::WorldImpl::SlotOf(f));
        return true;
    }
    // Serial order, so answers do not depend on the broad phase's tree layout.
    void Sort() {
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    }
};
}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) const {
    Gather g;
    g.mask = mask;
    g.triggers = hitTriggers;
    g.point.Set(point.x, point.y);
    b2AABB box;
    // The broad phase searches by box, so the point is widened by 0.001 on each side. This only
    // gathers candidates; TestPoint then checks the exact point.
    box.lowerBound.Set(point.x - 0.001f, point.y - 0.001f);
    box.upperBound.Set(point.x + 0.001f, point.y + 0.001f);
    impl_->world().QueryAABB(&g, box);
    g.Sort();
    // When several colliders contain the point, the one with the lowest serial wins.
    return g.found.empty() ? nullptr : g.found.front()->collider;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                                     bool hitTriggers) const {
    std::vector<Collider2D*> out;
    const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    // A box with a zero or NaN side finds nothing; negative sides were made positive above.
    if (!(hx > 0) || !(hy > 0)) return out;
    b2PolygonShape poly;
    // SetAsBox takes half extents and radians, so size (4, 2) becomes 2 and 1, and 90 degrees
    // becomes about 1.571.
    poly.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angleDegrees * 3.14159265358979f / 180.f);
    b2AABB box;
    // The search box must enclose the rotated polygon: a 2 by 2 box turned by 45 degrees reaches
    // roughly 1.4 units from its centre, not 1.
    poly.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    Gather g;
    g.mask = mask;
    g.triggers = hitTriggers;
    g.shape = &poly;
    impl_->world().QueryAABB(&g, box);
    g.Sort();
    for (auto* s : g.found) out.push_back(s->collider);
    return out;
}

}  // namespace zen
