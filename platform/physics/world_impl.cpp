#include "platform/physics/world_impl.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics_events.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace zen::physics_detail {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;
// Largest distance a body may travel in one sub-step: small enough that triggers thinner than a
// character are not jumped over, far below Box2D's per-step translation cap (2 units).
constexpr float kMaxSubstepTravel = 0.5f;
constexpr int kMaxSubsteps = 8;
// Smallest edge a collider outline may have (Box2D merges corners closer than a quarter of this).
constexpr float kMinEdge = 0.01f;

WorldImpl* gCurrent = nullptr;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

PairKey KeyOf(std::uint64_t a, std::uint64_t b, bool trigger) {
    return a < b ? PairKey{a, b, trigger} : PairKey{b, a, trigger};
}

float Cross(b2Vec2 a, b2Vec2 b) { return a.x * b.y - a.y * b.x; }

// Four corners joined by edges along the axes only.
bool IsAxisBox(const std::vector<b2Vec2>& pts) {
    if (pts.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const b2Vec2 d = pts[(i + 1) % 4] - pts[i];
        // Mirrored objects (turned 180 degrees about the vertical) carry rounding of ~1e-7.
        if (std::abs(d.x) > 1e-5f * std::abs(d.y) && std::abs(d.y) > 1e-5f * std::abs(d.x)) return false;
    }
    return true;
}

// Overlap of two fixtures. Rectangles along the world axes (walls, tiles, zones: nearly every
// pair) are decided by their bounding boxes, which then are exact; the rest by Box2D.
bool Overlap(const ColliderSlot& a, const ColliderSlot& b) {
    const b2Transform& xa = a.body->body->GetTransform();
    const b2Transform& xb = b.body->body->GetTransform();
    if (a.boxInBody && b.boxInBody && xa.q.s == 0 && xb.q.s == 0)
        return b2TestOverlap(a.fixture->GetAABB(0), b.fixture->GetAABB(0));
    return b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, xa, xb);
}

ContactEvent TriggerEvent(EventKind kind, const TriggerPair& p) {
    ContactEvent e;
    e.kind = kind;
    e.trigger = true;
    e.a = p.a;
    e.b = p.b;
    e.serialA = p.lo;
    e.serialB = p.hi;
    return e;
}

}  // namespace

WorldImpl::WorldImpl() : world_(b2Vec2(0, 0)) {
    for (auto& m : masks_) m = kAllLayers;
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetContinuousPhysics(true);
    world_.SetAllowSleeping(true);
    gCurrent = this;
}

WorldImpl::~WorldImpl() {
    // Components outlive us only when the world goes first: leave them detached and whole.
    for (auto& s : colliders_) {
        if (s->moveListener) s->collider->transform().RemoveMoveListener(s->moveListener);
        s->collider->slot_ = nullptr;
    }
    for (auto& b : bodies_) {
        b->owner->transform().RemoveMoveListener(b->moveListener);
        if (b->rb) {
            b->rb->velocity_ = {b->body->GetLinearVelocity().x, b->body->GetLinearVelocity().y};
            b->rb->angularVelocity_ = b->body->GetAngularVelocity() * kRadToDeg;
            b->rb->slot_ = nullptr;
        }
    }
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

WorldImpl* WorldImpl::current() { return gCurrent; }

// ---------------------------------------------------------------- bodies and fixtures

BodySlot* WorldImpl::CreateBody(GameObject& owner, Rigidbody2D* rb) {
    auto slot = std::make_unique<BodySlot>();
    BodySlot* b = slot.get();
    Transform& t = owner.transform();
    const Vec3 p = t.position();
    b2BodyDef def;
    def.position.Set(p.x, p.y);
    def.angle = t.eulerAngles().z * kDegToRad;
    if (!def.position.IsValid() || !std::isfinite(def.angle)) {
        LogError("Physics: '" + owner.name() + "' has a non-finite position; its body starts at the origin");
        def.position.SetZero();
        def.angle = 0;
    }
    def.type = b2_staticBody;
    if (rb) {
        def.type = ToB2(rb->type_);
        def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
        def.angularVelocity = rb->angularVelocity_ * kDegToRad;
        def.linearDamping = rb->drag_;
        def.angularDamping = rb->angularDrag_;
        def.fixedRotation = rb->freezeRotation_;
        def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
        def.gravityScale = rb->gravityScale_;
        def.enabled = rb->simulated_;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(b);
    b->body = world_.CreateBody(&def);
    b->owner = &owner;
    b->rb = rb;
    b->moveListener = t.AddMoveListener([this, b] { OnOwnerMoved(*b); });
    if (!rb) staticBodies_[&owner] = b;
    bodies_.push_back(std::move(slot));
    return b;
}

void WorldImpl::DestroyBody(BodySlot* b) {
    for (ColliderSlot* s : b->colliders) s->fixture = nullptr, s->body = nullptr;
    b->owner->transform().RemoveMoveListener(b->moveListener);
    world_.DestroyBody(b->body);  // ends its remaining contacts (queued exits)
    if (!b->rb) staticBodies_.erase(b->owner);
    std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
}

BodySlot* WorldImpl::BodyFor(Collider2D& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->slot_) return rb->slot_;
    auto it = staticBodies_.find(&c.gameObject());
    if (it != staticBodies_.end()) return it->second;
    return CreateBody(c.gameObject(), nullptr);
}

bool WorldImpl::BuildOutline(ColliderSlot& s, const BodySlot& b, std::vector<b2Vec2>& out) {
    std::vector<Vec2> local;
    s.collider->LocalOutline(local);
    const Transform& ct = s.collider->transform();
    const Mat4 m = ct.WorldMatrix();
    const b2Transform& xf = b.body->GetTransform();
    // Relative to the body's origin without going through large world coordinates for the
    // common case of a collider on the body's own object.
    b2Vec2 delta(0, 0);
    if (&s.collider->gameObject() != b.owner) delta.Set(m.at(0, 3) - xf.p.x, m.at(1, 3) - xf.p.y);
    out.clear();
    for (Vec2 c : local) {
        const Vec3 v = m.TransformVector({c.x, c.y, 0});
        out.push_back(b2MulT(xf.q, b2Vec2(v.x + delta.x, v.y + delta.y)));
    }
    // A usable convex outline: 3..8 corners, no edge shorter than kMinEdge, some area.
    bool ok = out.size() >= 3 && out.size() <= b2_maxPolygonVertices;
    for (b2Vec2 p : out) ok = ok && p.IsValid();
    if (ok) {
        float area = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const b2Vec2 a = out[i], n = out[(i + 1) % out.size()];
            area += Cross(a, n);
            if ((n - a).Length() < kMinEdge) ok = false;
        }
        if (std::abs(area) * 0.5f < kMinEdge * kMinEdge) ok = false;
    }
    if (ok) return true;
    b2Vec2 centre(0, 0);
    for (b2Vec2 p : out) centre += p;
    if (!out.empty()) centre *= 1.f / static_cast<float>(out.size());
    if (!centre.IsValid()) centre.SetZero();
    if (!s.warnedShape) {
        s.warnedShape = true;
        LogWarning("Collider on '" + s.collider->gameObject().name() +
                   "' has no area (zero size or scale); using a 0.01 box");
    }
    out = {centre + b2Vec2(-kMinEdge / 2, -kMinEdge / 2), centre + b2Vec2(kMinEdge / 2, -kMinEdge / 2),
           centre + b2Vec2(kMinEdge / 2, kMinEdge / 2), centre + b2Vec2(-kMinEdge / 2, kMinEdge / 2)};
    return false;
}

void WorldImpl::PlaceFixture(ColliderSlot& s, BodySlot& b) {
    Collider2D& c = *s.collider;
    s.body = &b;
    BuildOutline(s, b, s.outline);
    s.boxInBody = IsAxisBox(s.outline);
    b2PolygonShape poly;
    poly.Set(s.outline.data(), static_cast<int32>(s.outline.size()));
    b2FixtureDef fd;
    fd.shape = &poly;
    fd.density = std::max(0.f, c.density_);
    fd.friction = std::max(0.f, c.friction_);
    fd.restitution = std::clamp(c.bounciness_, 0.f, 1.f);
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
    s.layer = c.gameObject().layer();
    s.fixture = b.body->CreateFixture(&fd);
    b.colliders.push_back(&s);
    ApplyMass(b);
    UpdateListener(s);
    WakeTouching(b);
}

void WorldImpl::RemoveFixture(ColliderSlot& s) {
    BodySlot* b = s.body;
    if (!b) return;
    if (s.moveListener) {
        s.collider->transform().RemoveMoveListener(s.moveListener);
        s.moveListener = 0;
    }
    std::erase(b->colliders, &s);
    if (s.fixture) b->body->DestroyFixture(s.fixture);  // ends its contacts (queued exits)
    s.fixture = nullptr;
    s.body = nullptr;
    if (!b->rb && b->colliders.empty())
        DestroyBody(b);
    else
        ApplyMass(*b);
}

void WorldImpl::UpdateListener(ColliderSlot& s) {
    const bool needs = s.body && &s.collider->gameObject() != s.body->owner;
    if (needs && !s.moveListener) {
        ColliderSlot* p = &s;
        s.moveListener = s.collider->transform().AddMoveListener([this, p] { OnColliderMoved(*p); });
    } else if (!needs && s.moveListener) {
        s.collider->transform().RemoveMoveListener(s.moveListener);
        s.moveListener = 0;
    }
}

void WorldImpl::ApplyMass(BodySlot& b) {
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    if (b.rb && b.rb->mass_ > 0) {
        b2MassData md;
        b.body->GetMassData(&md);
        const float ratio = md.mass > 0 ? b.rb->mass_ / md.mass : 1.f;
        md.I *= ratio;
        md.mass = b.rb->mass_;
        b.body->SetMassData(&md);
    }
}

void WorldImpl::RebindColliders(GameObject& root) {
    for (Collider2D* c : root.GetComponentsInChildren<Collider2D>()) {
        ColliderSlot* s = c->slot_;
        if (!s) continue;
        BodySlot* want = BodyFor(*c);
        if (want == s->body) continue;
        RemoveFixture(*s);
        PlaceFixture(*s, *want);
    }
}

void WorldImpl::WakeTouching(const BodySlot& b) {
    if (b.body->GetType() != b2_staticBody && b.body->IsEnabled()) b.body->SetAwake(true);
    if (b.body->GetType() == b2_dynamicBody || !b.body->IsEnabled()) return;
    // A static or kinematic body put onto a sleeping one: wake it so the contact is found.
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (ColliderSlot* s : b.colliders)
        if (s->fixture) world_.QueryAABB(&waker, s->fixture->GetAABB(0));
}

// ---------------------------------------------------------------- components

void WorldImpl::AttachRigidbody(Rigidbody2D& rb) {
    if (rb.slot_) return;
    BodySlot* b = CreateBody(rb.gameObject(), &rb);
    rb.slot_ = b;
    RebindColliders(rb.gameObject());
    Drain();
}

void WorldImpl::DetachRigidbody(Rigidbody2D& rb) {
    BodySlot* b = rb.slot_;
    if (!b) return;
    rb.velocity_ = {b->body->GetLinearVelocity().x, b->body->GetLinearVelocity().y};
    rb.angularVelocity_ = b->body->GetAngularVelocity() * kRadToDeg;
    rb.slot_ = nullptr;
    const std::vector<ColliderSlot*> cols = b->colliders;
    const bool ownerActive = rb.gameObject().activeInHierarchy();
    for (ColliderSlot* s : cols) {
        if (!ownerActive) {
            // The whole subtree is going inactive: its colliders leave with the body.
            Collider2D& c = *s->collider;
            EndTriggerPairsOf(s->serial);
            RemoveFixture(*s);
            c.slot_ = nullptr;
            std::erase_if(colliders_, [s](const auto& p) { return p.get() == s; });
        } else {
            BodySlot* want = BodyFor(*s->collider);
            RemoveFixture(*s);
            PlaceFixture(*s, *want);
        }
    }
    DestroyBody(b);
    Drain();
}

void WorldImpl::AttachCollider(Collider2D& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    ColliderSlot* s = slot.get();
    s->collider = &c;
    s->serial = ++nextSerial_;
    colliders_.push_back(std::move(slot));
    c.slot_ = s;
    PlaceFixture(*s, *BodyFor(c));
    Drain();
}

void WorldImpl::DetachCollider(Collider2D& c) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    EndTriggerPairsOf(s->serial);
    RemoveFixture(*s);
    c.slot_ = nullptr;
    std::erase_if(colliders_, [s](const auto& p) { return p.get() == s; });
    Drain();
}

void WorldImpl::Forget(Collider2D& c) {
    if (c.slot_) DetachCollider(c);
    for (auto& e : queue_)
        if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
}

void WorldImpl::ColliderShapeChanged(ColliderSlot& s) {
    if (!s.body || !s.fixture) return;
    std::vector<b2Vec2> pts;
    BuildOutline(s, *s.body, pts);
    bool same = pts.size() == s.outline.size();
    for (std::size_t i = 0; same && i < pts.size(); ++i)
        same = std::abs(pts[i].x - s.outline[i].x) < 1e-6f && std::abs(pts[i].y - s.outline[i].y) < 1e-6f;
    if (same) return;
    s.outline = std::move(pts);
    s.boxInBody = IsAxisBox(s.outline);
    // Reshaped in place, so touching contacts carry on instead of ending and starting again.
    auto* poly = static_cast<b2PolygonShape*>(s.fixture->GetShape());
    poly->Set(s.outline.data(), static_cast<int32>(s.outline.size()));
    b2Body* body = s.body->body;
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase box
    ApplyMass(*s.body);
    WakeTouching(*s.body);
}

void WorldImpl::ColliderMaterialChanged(ColliderSlot& s) {
    if (!s.fixture) return;
    Collider2D& c = *s.collider;
    s.fixture->SetFriction(std::max(0.f, c.friction_));
    s.fixture->SetRestitution(std::clamp(c.bounciness_, 0.f, 1.f));
    s.fixture->SetDensity(std::max(0.f, c.density_));
    for (b2ContactEdge* e = s.body->body->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        if (k->GetFixtureA() != s.fixture && k->GetFixtureB() != s.fixture) continue;
        k->ResetFriction();
        k->ResetRestitution();
    }
    ApplyMass(*s.body);
}

void WorldImpl::ColliderTriggerChanged(ColliderSlot& s) {
    if (!s.fixture) return;
    // Solid contacts of a new trigger end at the next step (the filter refuses them); overlaps of
    // a new solid collider end at the next trigger pass.
    s.fixture->SetSensor(s.collider->isTrigger_);
    s.fixture->Refilter();
    WakeTouching(*s.body);
}

void WorldImpl::BodyTypeChanged(BodySlot& b) {
    b.body->SetType(ToB2(b.rb->type_));  // ends touching contacts; they are found again next step
    ApplyMass(b);
    WakeTouching(b);
    Drain();
}

void WorldImpl::BodySimulatedChanged(BodySlot& b) {
    const bool on = b.rb->simulated_;
    if (on == b.body->IsEnabled()) return;
    if (!on)
        for (ColliderSlot* s : b.colliders) EndTriggerPairsOf(s->serial);
    b.body->SetEnabled(on);
    if (on) {
        // Catch up with transform moves made while it was out of the world.
        OnOwnerMoved(b);
        WakeTouching(b);
    }
    Drain();
}

// ---------------------------------------------------------------- transforms

void WorldImpl::OnOwnerMoved(BodySlot& b) {
    if (b.writingBack || stepping_) return;
    const Transform& t = b.owner->transform();
    const Vec3 p = t.position();
    const float angle = t.eulerAngles().z * kDegToRad;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
        // A broken position would corrupt the broad phase for every body: keep the last good one.
        LogError("Physics: '" + b.owner->name() + "' was moved to a non-finite position; its body stays put");
        return;
    }
    const b2Vec2 bp = b.body->GetPosition();
    const bool moved = p.x != bp.x || p.y != bp.y || angle != b.body->GetAngle();
    if (moved) b.body->SetTransform(b2Vec2(p.x, p.y), angle);
    for (ColliderSlot* s : b.colliders)
        if (&s->collider->gameObject() == b.owner) ColliderShapeChanged(*s);
    if (moved) WakeTouching(b);
}

void WorldImpl::OnColliderMoved(ColliderSlot& s) {
    if (!s.body || s.body->writingBack || stepping_) return;
    ColliderShapeChanged(s);
}

void WorldImpl::WriteBack() {
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.rb) continue;
        b2Body* body = b.body;
        if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        Transform& t = b.owner->transform();
        const b2Vec2 p = body->GetPosition();
        const Vec3 cur = t.position();
        const bool posChanged = cur.x != p.x || cur.y != p.y;
        const float deg = body->GetAngle() * kRadToDeg;
        const bool rotChanged = !body->IsFixedRotation() && std::abs(deg - t.eulerAngles().z) > 1e-4f;
        if (!posChanged && !rotChanged) continue;
        b.writingBack = true;
        if (posChanged) t.SetPosition({p.x, p.y, cur.z});
        if (rotChanged) {
            const Vec3 e = t.eulerAngles();
            t.SetEulerAngles({e.x, e.y, deg});
        }
        b.writingBack = false;
    }
}

// ---------------------------------------------------------------- stepping

void WorldImpl::Step(float dt) {
    if (!(dt > 0) || stepping_) return;
    assert(!delivering_ && "Simulate called from a contact callback");
    for (auto& s : colliders_) {
        const int layer = s->collider->gameObject().layer();
        if (layer != s->layer && s->fixture) {
            s->layer = layer;
            s->fixture->Refilter();
        }
    }
    float maxTravel = 0;
    bool forced = false;
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        b2Body* body = b.body;
        if (b.moveTarget) {
            if (body->GetType() == b2_staticBody) {
                body->SetTransform(*b.moveTarget, body->GetAngle());
            } else {
                b.savedVelocity = body->GetLinearVelocity();
                b.moveRestoresVelocity = true;
                body->SetLinearVelocity((1.f / dt) * (*b.moveTarget - body->GetPosition()));
                body->SetAwake(true);
            }
            b.moveTarget.reset();
        }
        if (b.rotateTarget) {
            if (body->GetType() == b2_staticBody) {
                body->SetTransform(body->GetPosition(), *b.rotateTarget);
            } else {
                b.savedAngularVelocity = body->GetAngularVelocity();
                b.moveRestoresAngular = true;
                body->SetAngularVelocity((*b.rotateTarget - body->GetAngle()) / dt);
                body->SetAwake(true);
            }
            b.rotateTarget.reset();
        }
        if (body->GetType() != b2_staticBody && body->IsEnabled() && body->IsAwake()) {
            float speed = body->GetLinearVelocity().Length();
            if (body->GetType() == b2_dynamicBody)
                speed += world_.GetGravity().Length() * std::abs(body->GetGravityScale()) * dt;
            if (const float w = std::abs(body->GetAngularVelocity()); w > 0) {
                // Corners of a turning body move too.
                float reach = 0;
                for (const ColliderSlot* s : b.colliders)
                    for (b2Vec2 p : s->outline) reach = std::max(reach, (p - body->GetLocalCenter()).Length());
                speed += w * reach;
            }
            maxTravel = std::max(maxTravel, speed * dt);
            forced = forced || b.forced;
        }
        b.forced = false;
    }
    const int substeps = std::clamp(static_cast<int>(std::ceil(maxTravel / kMaxSubstepTravel)), 1, kMaxSubsteps);
    const float h = dt / static_cast<float>(substeps);
    // The sweep (time of impact of every contact with a moving body; a quarter of a step's cost)
    // cannot change anything when no body moves further than the contact slop in a sub-step:
    // skip it then (a resting pile, bodies held still), keep it whenever anything moves.
    world_.SetContinuousPhysics(forced || maxTravel / static_cast<float>(substeps) > b2_linearSlop);
    stepping_ = true;
    for (int i = 0; i < substeps; ++i) {
        world_.Step(h, velocityIterations_, positionIterations_);
        TriggerPass();
    }
    stepping_ = false;
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (b.moveRestoresVelocity) b.body->SetLinearVelocity(b.savedVelocity);
        if (b.moveRestoresAngular) b.body->SetAngularVelocity(b.savedAngularVelocity);
        b.moveRestoresVelocity = b.moveRestoresAngular = false;
    }
    WriteBack();
    Drain();
}

void WorldImpl::TriggerPass() {
    // Box2D only makes contacts where a body is dynamic; triggers here are overlap tests of every
    // sensor against the broad phase, so zones and pieces of any body type see each other.
    struct Finder : b2QueryCallback {
        WorldImpl* self;
        ColliderSlot* sensor;
        std::vector<TriggerPair>* out;
        bool ReportFixture(b2Fixture* f) override {
            ColliderSlot* o = SlotOf(f);
            if (!o || o == sensor || o->body == sensor->body) return true;
            // Two triggers: the pair is found from both sides; keep the one seen by the older.
            if (f->IsSensor() && o->serial < sensor->serial) return true;
            if (!self->LayersCollide(sensor->layer, o->layer)) return true;
            if (!Overlap(*sensor, *o)) return true;
            const bool first = sensor->serial < o->serial;
            out->push_back(first ? TriggerPair{sensor->serial, o->serial, sensor->collider, o->collider}
                                 : TriggerPair{o->serial, sensor->serial, o->collider, sensor->collider});
            return true;
        }
    } finder;
    finder.self = this;
    finder.out = &fresh_;
    fresh_.clear();
    for (auto& s : colliders_) {
        if (!s->fixture || !s->fixture->IsSensor() || !s->body->body->IsEnabled()) continue;
        finder.sensor = s.get();
        world_.QueryAABB(&finder, s->fixture->GetAABB(0));
    }
    auto less = [](const TriggerPair& x, const TriggerPair& y) {
        return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
    };
    std::sort(fresh_.begin(), fresh_.end(), less);
    // Pairs of `from` missing from `other` (both sorted), in order; exits first, then enters.
    auto emitMissing = [&](const std::vector<TriggerPair>& from, const std::vector<TriggerPair>& other,
                           EventKind kind) {
        std::size_t j = 0;
        for (const TriggerPair& p : from) {
            while (j < other.size() && less(other[j], p)) ++j;
            if (j < other.size() && !less(p, other[j])) {
                ++j;
                continue;
            }
            queue_.push_back(TriggerEvent(kind, p));
        }
    };
    emitMissing(overlaps_, fresh_, EventKind::Exit);
    emitMissing(fresh_, overlaps_, EventKind::Enter);
    overlaps_.swap(fresh_);
}

void WorldImpl::EndTriggerPairsOf(std::uint64_t serial) {
    for (const TriggerPair& p : overlaps_) {
        if (p.lo != serial && p.hi != serial) continue;
        queue_.push_back(TriggerEvent(EventKind::Exit, p));
    }
    std::erase_if(overlaps_, [serial](const TriggerPair& p) { return p.lo == serial || p.hi == serial; });
}

// ---------------------------------------------------------------- Box2D callbacks

void WorldImpl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    ColliderSlot* sa = SlotOf(fa);
    ColliderSlot* sb = SlotOf(fb);
    if (!sa || !sb) return;
    ContactEvent e;
    e.kind = EventKind::Enter;
    e.a = sa->collider;
    e.b = sb->collider;
    e.serialA = sa->serial;
    e.serialB = sb->serial;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = wm.points[i];
    e.normal = wm.normal;
    e.relativeVelocity = fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity();
    queue_.push_back(e);
}

void WorldImpl::EndContact(b2Contact* contact) {
    // No sensor test here: a collider that just became a trigger still ends its solid contact.
    ColliderSlot* sa = SlotOf(contact->GetFixtureA());
    ColliderSlot* sb = SlotOf(contact->GetFixtureB());
    if (!sa || !sb) return;
    ContactEvent e;
    e.kind = EventKind::Exit;
    e.a = sa->collider;
    e.b = sb->collider;
    e.serialA = sa->serial;
    e.serialB = sb->serial;
    queue_.push_back(e);
}

namespace {

// A body sliding along a face built of several boxes (walls stacked on one side) reaches the
// corner of the next box at each seam. Box2D sees that box's end edge nearer than its face and
// stops the body there, although the face runs on. A body with a corner slide (see
// Rigidbody2D::SetCornerSlide) passes such a corner when it overlaps the box by no more than that
// across the contact.
struct Extent {
    b2Vec2 lo{0, 0}, hi{0, 0};
};

// The box of a fixture in world space, without the polygon skin; false unless it is an
// unrotated polygon (the only kind a seam is recognised on).
bool AxisBox(const b2Fixture* f, Extent& e) {
    if (f->GetShape()->GetType() != b2Shape::e_polygon || std::fabs(f->GetBody()->GetAngle()) > 1e-4f) return false;
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    const b2Transform& xf = f->GetBody()->GetTransform();
    e.lo = e.hi = b2Mul(xf, poly->m_vertices[0]);
    for (int i = 1; i < poly->m_count; ++i) {
        const b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
        e.lo = b2Min(e.lo, v);
        e.hi = b2Max(e.hi, v);
    }
    return true;
}

float Overlap(const Extent& a, const Extent& b, int axis) {
    return std::min(a.hi(axis), b.hi(axis)) - std::max(a.lo(axis), b.lo(axis));
}

}  // namespace

bool WorldImpl::SlidesPastCorner(b2Contact* contact) {
    b2Fixture* mover = contact->GetFixtureA();
    b2Fixture* other = contact->GetFixtureB();
    if (mover->GetBody()->GetType() != b2_dynamicBody) std::swap(mover, other);
    if (mover->GetBody()->GetType() != b2_dynamicBody || other->GetBody()->GetType() == b2_dynamicBody) return false;
    const auto* slot = reinterpret_cast<const BodySlot*>(mover->GetBody()->GetUserData().pointer);
    const float slide = slot && slot->rb ? slot->rb->cornerSlide() : 0.f;
    if (slide <= 0) return false;
    Extent m, o;
    if (!AxisBox(mover, m) || !AxisBox(other, o)) return false;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // The contact pushes along `along`; `across` runs along the edge it was found on.
    const int along = std::fabs(wm.normal.y) > std::fabs(wm.normal.x) ? 1 : 0;
    const int across = 1 - along;
    // Deeper under the box than the slide: a real edge (a dash into a wall's underside).
    return Overlap(m, o, across) <= slide;
}

void WorldImpl::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (SlidesPastCorner(contact)) contact->SetEnabled(false);
}

bool WorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;  // triggers are the overlap pass's business
    const ColliderSlot* sa = SlotOf(a);
    const ColliderSlot* sb = SlotOf(b);
    if (!sa || !sb) return false;
    return LayersCollide(sa->collider->gameObject().layer(), sb->collider->gameObject().layer());
}

// ---------------------------------------------------------------- delivery

bool WorldImpl::IsCurrent(const Collider2D* c, std::uint64_t serial) {
    return c && c->slot_ && c->slot_->serial == serial;
}

void WorldImpl::Drain() {
    if (delivering_ || stepping_) return;
    delivering_ = true;
    struct Reset {
        WorldImpl* w;
        ~Reset() {
            w->queue_.clear();
            w->delivering_ = false;
        }
    } reset{this};
    // Callbacks may add events (exits of what they deactivate): they are delivered in this loop.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const ContactEvent e = queue_[i];
        if (!e.a || !e.b) continue;
        const PairKey key = KeyOf(e.serialA, e.serialB, e.trigger);
        if (e.kind == EventKind::Enter) {
            if (!IsCurrent(e.a, e.serialA) || !IsCurrent(e.b, e.serialB)) continue;
            if (!entered_.insert(key).second) continue;
        } else if (entered_.erase(key) == 0) {
            continue;  // its enter was never delivered
        }
        for (int side = 0; side < 2; ++side) {
            // Re-read: a callback of the first side may have purged a destroyed collider.
            Collider2D* self = side == 0 ? queue_[i].a : queue_[i].b;
            Collider2D* other = side == 0 ? queue_[i].b : queue_[i].a;
            if (!self || !other) break;
            GameObject& go = self->gameObject();
            if (!go.activeInHierarchy()) continue;
            Collision2D col;
            if (!e.trigger) {
                col.collider = other;
                col.otherCollider = self;
                col.gameObject = &other->gameObject();
                const float sign = side == 0 ? -1.f : 1.f;  // e.normal points from a to b
                col.relativeVelocity = {e.relativeVelocity.x * -sign, e.relativeVelocity.y * -sign};
                if (e.kind == EventKind::Enter) {
                    col.contactCount = static_cast<std::size_t>(e.pointCount);
                    for (int p = 0; p < e.pointCount; ++p)
                        col.contacts[p] = {{e.points[p].x, e.points[p].y},
                                           {e.normal.x * sign, e.normal.y * sign}};
                }
            }
            const auto& comps = go.components();
            for (std::size_t k = 0; k < comps.size(); ++k) {
                Component* c = comps[k].get();
                if (c->isDestroyed()) continue;
                if (e.trigger) {
                    if (e.kind == EventKind::Enter)
                        c->OnTriggerEnter2D(*other);
                    else
                        c->OnTriggerExit2D(*other);
                } else if (e.kind == EventKind::Enter) {
                    c->OnCollisionEnter2D(col);
                } else {
                    c->OnCollisionExit2D(col);
                }
                if (!queue_[i].a || !queue_[i].b) break;
            }
        }
    }
}

// ---------------------------------------------------------------- queries and layers

bool WorldImpl::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (!a.slot_ || !b.slot_) return false;
    return entered_.count(KeyOf(a.slot_->serial, b.slot_->serial, false)) ||
           entered_.count(KeyOf(a.slot_->serial, b.slot_->serial, true));
}

bool WorldImpl::LayersCollide(int a, int b) const {
    if (a < 0 || a >= PhysicsWorld::kLayerCount || b < 0 || b >= PhysicsWorld::kLayerCount) return true;
    return (masks_[a] >> b) & 1u;
}

void WorldImpl::SetIgnore(int a, int b, bool ignore) {
    if (ignore) {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
    for (auto& s : colliders_)
        if (s->fixture) s->fixture->Refilter();
}

LayerMask WorldImpl::maskOf(int layer) const {
    if (layer < 0 || layer >= PhysicsWorld::kLayerCount) return kAllLayers;
    return masks_[layer];
}

}  // namespace zen::physics_detail
