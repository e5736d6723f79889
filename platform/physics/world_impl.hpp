#pragma once
// Inside of PhysicsWorld (platform/physics only): the Box2D world, the bookkeeping that ties bodies
// and fixtures to components, the trigger overlap pass and the buffered contact events.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics_world.hpp"

namespace zen {

class Collider2D;
class GameObject;
class Rigidbody2D;

namespace physics_detail {

struct ColliderSlot;

/// One Box2D body: a Rigidbody2D's, or the static body carrying the colliders of one object that
/// has no Rigidbody2D above it.
struct BodySlot {
    b2Body* body = nullptr;
    GameObject* owner = nullptr;  // its transform places the body
    Rigidbody2D* rb = nullptr;    // null for a static body of plain colliders
    std::vector<ColliderSlot*> colliders;
    int moveListener = 0;
    bool writingBack = false;  // physics is moving the owner's transform: do not feed it back
    // MovePosition / MoveRotation requested for the next step.
    std::optional<b2Vec2> moveTarget;
    std::optional<float> rotateTarget;  // radians
    b2Vec2 savedVelocity{0, 0};
    float savedAngularVelocity = 0;
    bool moveRestoresVelocity = false;
    bool moveRestoresAngular = false;
    bool forced = false;  // a force was applied since the last step (its speed is not known yet)
};

/// One fixture, for one collider component.
struct ColliderSlot {
    Collider2D* collider = nullptr;
    BodySlot* body = nullptr;
    b2Fixture* fixture = nullptr;
    std::uint64_t serial = 0;  // new on every attach; pairs and events are keyed by it
    int moveListener = 0;      // on the collider's own transform when it is not the body's owner
    int layer = 0;             // as last filtered
    std::vector<b2Vec2> outline;  // body-local corners as last built
    bool boxInBody = false;       // the outline is a rectangle along the body's axes
    bool warnedShape = false;
};

enum class EventKind : std::uint8_t { Enter, Exit };

struct ContactEvent {
    EventKind kind = EventKind::Enter;
    bool trigger = false;
    Collider2D* a = nullptr;  // null once purged
    Collider2D* b = nullptr;
    std::uint64_t serialA = 0, serialB = 0;
    // Solid enters: world points, normal from a towards b, a's velocity minus b's.
    int pointCount = 0;
    b2Vec2 points[2]{};
    b2Vec2 normal{0, 0};
    b2Vec2 relativeVelocity{0, 0};
};

struct PairKey {
    std::uint64_t lo = 0, hi = 0;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return std::hash<std::uint64_t>{}(k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi << 1) ^ (k.trigger ? 1u : 0u));
    }
};

struct TriggerPair {
    std::uint64_t lo = 0, hi = 0;
    Collider2D* a = nullptr;  // the collider with serial lo
    Collider2D* b = nullptr;
};

class WorldImpl : public b2ContactListener, public b2ContactFilter {
public:
    WorldImpl();
    ~WorldImpl() override;

    static WorldImpl* current();

    // Components entering and leaving the simulation.
    void AttachRigidbody(Rigidbody2D& rb);
    void DetachRigidbody(Rigidbody2D& rb);
    void AttachCollider(Collider2D& c);
    void DetachCollider(Collider2D& c);
    /// The component is going away: drop every reference to it.
    void Forget(Collider2D& c);

    // Changes made by components while attached.
    void ColliderShapeChanged(ColliderSlot& s);
    void ColliderMaterialChanged(ColliderSlot& s);
    void ColliderTriggerChanged(ColliderSlot& s);
    void BodyTypeChanged(BodySlot& b);
    void BodySimulatedChanged(BodySlot& b);
    void ApplyMass(BodySlot& b);

    void Step(float dt);

    b2World& world() { return world_; }
    const b2World& world() const { return world_; }
    bool LayersCollide(int a, int b) const;
    void SetIgnore(int a, int b, bool ignore);
    LayerMask maskOf(int layer) const;
    void SetIterations(int velocity, int position) {
        velocityIterations_ = velocity;
        positionIterations_ = position;
    }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    /// Colliders in serial order, for deterministic query answers.
    const std::vector<std::unique_ptr<ColliderSlot>>& colliders() const { return colliders_; }

    static ColliderSlot* SlotOf(const b2Fixture* f) {
        return reinterpret_cast<ColliderSlot*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Lets a body with a corner slide pass box corners (see SlidesPastCorner).
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    BodySlot* CreateBody(GameObject& owner, Rigidbody2D* rb);
    void DestroyBody(BodySlot* b);
    BodySlot* BodyFor(Collider2D& c);
    void PlaceFixture(ColliderSlot& s, BodySlot& b);
    void RemoveFixture(ColliderSlot& s);
    void RebindColliders(GameObject& root);
    void UpdateListener(ColliderSlot& s);
    bool BuildOutline(ColliderSlot& s, const BodySlot& b, std::vector<b2Vec2>& out);
    void OnOwnerMoved(BodySlot& b);
    void OnColliderMoved(ColliderSlot& s);
    void WakeTouching(const BodySlot& b);
    void EndTriggerPairsOf(std::uint64_t serial);
    void TriggerPass();
    void WriteBack();
    void Drain();
    static bool IsCurrent(const Collider2D* c, std::uint64_t serial);
    /// Whether `contact` only meets the corner of a box, within the moving body's corner slide.
    static bool SlidesPastCorner(b2Contact* contact);

    b2World world_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::unordered_map<GameObject*, BodySlot*> staticBodies_;
    std::vector<TriggerPair> overlaps_;  // sorted by (lo, hi)
    std::vector<TriggerPair> fresh_;     // scratch of the trigger pass
    std::vector<ContactEvent> queue_;
    std::unordered_set<PairKey, PairKeyHash> entered_;  // pairs whose enter was delivered
    LayerMask masks_[PhysicsWorld::kLayerCount];
    std::uint64_t nextSerial_ = 0;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool stepping_ = false;
    bool delivering_ = false;
};

}  // namespace physics_detail
}  // namespace zen
