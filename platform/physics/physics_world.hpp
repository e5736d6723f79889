#pragma once
// The 2D physics simulation: steps the Box2D world on every fixed step, keeps bodies and scene
// transforms in step, and hands contacts to the components of both objects once the step is over.
// One is current at a time; it attaches itself to the running engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine_subsystem.hpp"
#include "platform/core/math.hpp"

namespace zen {

class Collider2D;

namespace physics_detail {
class WorldImpl;
}

/// Bit i selects layer i (GameObject::layer(), 0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;          // world units
    Vec2 normal;         // surface normal at the hit, pointing back along the ray
    float distance = 0;  // world units from the origin
    float fraction = 0;  // 0..1 of the cast length
};

/// How contacts reach components (all delivered after the step that found them, never during it):
/// - solid contacts (neither collider a trigger; at least one body dynamic): OnCollisionEnter2D with
///   up to two contact points when they start touching, OnCollisionExit2D when they part;
/// - trigger contacts (at least one collider a trigger; ANY body types, static against static too,
///   so zones moved by their transform see pooled pieces): OnTriggerEnter2D / OnTriggerExit2D.
/// Both objects' components get the call (each told about the other collider), every component of
/// an active object, enabled or not. A collider that leaves the simulation (component disabled,
/// object deactivated or destroyed, body not simulated) ends its contacts: the other side gets the
/// exit at once (or, inside a callback, right after it). An exit always follows an enter that was
/// delivered; a pair that enters and leaves within one step gets both, in that order.
/// Pairs whose layers are set to ignore each other never touch. In a Collision2D, `collider` is the
/// other object's collider, `otherCollider` the receiver's own, contact normals point from the other
/// collider towards the receiver and relativeVelocity is the receiver's velocity minus the other's
/// as they met. Contact points are found during the step (where the bodies met), delivery follows
/// once the whole step is done.
class PhysicsWorld : public EngineSubsystem {
public:
    static constexpr int kLayerCount = 32;

    /// Attaches to the current engine (if any) and takes in colliders and bodies already enabled.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The live physics world, or null.
    static PhysicsWorld* current();

    /// World units per second squared; (0, 0) by default (the game has no gravity).
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    /// Layer collision matrix (symmetric; everything collides by default). Out-of-range layers
    /// are ignored with an error line.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// The layers that `layer` collides with.
    LayerMask GetLayerCollisionMask(int layer) const;

    /// Nearest collider along the ray (direction need not be unit length; distance in world
    /// units). A collider that contains the origin is not hit.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                        LayerMask mask = kAllLayers, bool hitTriggers = true) const;
    /// A collider containing the point, or null.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers, bool hitTriggers = true) const;
    /// Every collider overlapping the box (centre, full size, rotation in degrees).
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees = 0,
                                           LayerMask mask = kAllLayers, bool hitTriggers = true) const;

    /// Solver iterations per step (Box2D's velocity and position iterations; defaults 8 and 3).
    void SetSolverIterations(int velocityIterations, int positionIterations);

    /// One simulation step of `dt` seconds followed by contact delivery; what every fixed step
    /// runs. Fast bodies are sub-stepped so that nothing moves more than half a unit at a time
    /// (thin triggers are not skipped; Box2D's own per-step translation cap never bites).
    void Simulate(float dt);

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    /// Solid contact pairs touching now.
    std::size_t touchingContactCount() const;

    void OnFixedStep(float dt) override { Simulate(dt); }
    int order() const override { return 0; }

    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace zen
