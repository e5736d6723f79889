#pragma once
// Makes its object a simulated body: dynamic (moved by velocity, forces and contacts), kinematic
// (moved by velocity or MovePosition only, pushes dynamic bodies) or static. Colliders on the same
// object and on its children move with it. Every setting may be made before the component is
// enabled and is kept while its object is inactive.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
class WorldImpl;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Discrete still never lets a body tunnel through static or kinematic ones (the world always
/// sweeps those); Continuous also sweeps against other moving bodies (dashing characters).
enum class CollisionDetectionMode2D { Discrete, Continuous };

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    /// Allowed at any time; current solid contacts end and are found again under the new type.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    /// true: kinematic, false: dynamic.
    void SetIsKinematic(bool kinematic);

    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's world position and rotation (degrees) as the simulation has them.
    Vec2 position() const;
    float rotation() const;
    /// Moves the body to the point during the next step, sweeping (and pushing) on the way;
    /// the velocity is kept. For kinematic bodies this is the way to move with contacts.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    /// Multiplies the world's gravity (default 1; the world's gravity is zero by default).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Rotation locked: contacts and torques never turn the body.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    /// Per-second velocity damping (default 0 and 0.05).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// Corners of the body's boxes count as rounded by this much (world units; default 0): a
    /// contact with another box's end edge that the body overlaps by no more than this across
    /// the contact is not solved, so a body sliding along a line of boxes (walls stacked on one
    /// side, with seams, hair-wide steps or gaps between them) passes on and the next box's face
    /// takes it over instead of its corner stopping it. Unrotated boxes against unrotated boxes.
    float cornerSlide() const { return cornerSlide_; }
    void SetCornerSlide(float worldUnits) { cornerSlide_ = worldUnits > 0 ? worldUnits : 0.f; }

    /// Mass from the colliders' density × area, unless set explicitly (> 0).
    float mass() const;
    void SetMass(float mass);

    /// Not simulated: the body and its colliders leave the world (their contacts end) until
    /// simulated again; settings and velocity are kept.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Has its body in the physics world now (enabled, object active, a world exists); a body that
    /// is not simulated stays attached.
    bool isAttached() const { return slot_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class physics_detail::WorldImpl;
    physics_detail::BodySlot* slot_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float mass_ = 0;  // 0: from the colliders
    float cornerSlide_ = 0;
    bool freezeRotation_ = false;
    bool simulated_ = true;
};

}  // namespace zen
