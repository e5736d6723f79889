/*
 * Presents a Box2D body as a component and keeps working while no body exists. slot_ decides which
 * side answers: when it is set, motion is read from the live body, which the simulation changes;
 * otherwise the stored fields or the transform are used. Most setters write the field and then
 * pass the value to the body if there is one. Changes that involve more than one body property,
 * such as type, mass or simulated state, go through the world instead. Angles are degrees in this
 * interface and radians in Box2D.
 */
#include "platform/physics/rigidbody2d.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_impl.hpp"

namespace zen {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

physics_detail::WorldImpl* World() { return physics_detail::WorldImpl::current(); }

void WarnNoWorld(const GameObject& o) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    LogWarning("No physics world: the body of '" + o.name() + "' (and any after it) is not simulated");
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The world is asked to detach only if a slot is still held, so a body that has already left
    // the simulation needs nothing here.
    if (slot_)
        if (auto* w = World()) w->DetachRigidbody(*this);
}

void Rigidbody2D::OnEnable() {
    if (auto* w = World())
        w->AttachRigidbody(*this);
    else
        WarnNoWorld(gameObject());
}

void Rigidbody2D::OnDisable() {
    if (auto* w = World()) w->DetachRigidbody(*this);
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    // A set slot_ is taken to imply a current world, so World() is not checked for null here or in
    // the other setters.
    if (slot_) World()->BodyTypeChanged(*slot_);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
    if (!slot_) return velocity_;
    const b2Vec2 v = slot_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // NaN or infinity would spread from the velocity into the body's position at the next step, so
    // the old velocity is kept.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        LogError("Rigidbody2D on '" + gameObject().name() + "': non-finite velocity ignored");
        return;
    }
    velocity_ = v;
    if (slot_) slot_->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians per second: a live value of 3.14159 is returned as about 180, while
    // the stored field is in degrees already.
    return slot_ ? slot_->body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (slot_) slot_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
    if (!slot_) {
        const Vec3 p = const_cast<Rigidbody2D*>(this)->transform().position();
        return {p.x, p.y};
    }
    const b2Vec2 p = slot_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!slot_) return const_cast<Rigidbody2D*>(this)->transform().eulerAngles().z;
    return slot_->body->GetAngle() * kRadToDeg;
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        LogError("Rigidbody2D on '" + gameObject().name() + "': non-finite MovePosition ignored");
        return;
    }
    // This only records a target in the slot; the body does not move during this call, so
    // position() still returns the old place straight afterwards. Without a slot the request is
    // dropped, not remembered.
    if (slot_) slot_->moveTarget = b2Vec2(p.x, p.y);
}

void Rigidbody2D::MoveRotation(float degrees) {
    // Stored in radians, so 90 degrees becomes about 1.571. As with MovePosition, the body's angle
    // does not change here.
    if (slot_) slot_->rotateTarget = degrees * kDegToRad;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (slot_) slot_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (slot_) {
        slot_->body->SetFixedRotation(freeze);
        // SetFixedRotation makes Box2D recompute the mass from the fixtures, which would discard a
        // mass set by hand, so ApplyMass has to come after it.
        World()->ApplyMass(*slot_);
    }
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    // Bullet bodies get continuous collision checks against other moving bodies too, at extra cost
    // per step.
    if (slot_) slot_->body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would add speed instead of removing it, so it is raised to 0. The body
    // receives the corrected drag_, not the argument.
    drag_ = drag < 0 ? 0 : drag;
    if (slot_) slot_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (slot_) slot_->body->SetAngularDamping(angularDrag_);
}

float Rigidbody2D::mass() const {
    // Box2D gives static and kinematic bodies a mass of 0, so for these the stored value is
    // returned.
    if (slot_ && slot_->body->GetType() == b2_dynamicBody) return slot_->body->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses are all stored as 0, because each of them fails the
    // comparison.
    mass_ = mass > 0 ? mass : 0;
    if (slot_) World()->ApplyMass(*slot_);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (slot_) World()->BodySimulatedChanged(*slot_);
}

// A body outside the simulation counts as not sleeping.
bool Rigidbody2D::IsSleeping() const { return slot_ && !slot_->body->IsAwake(); }

void Rigidbody2D::Sleep() {
    if (slot_) slot_->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (slot_) slot_->body->SetAwake(true);
}

// Needs an attached body: without one the force is lost, not kept for later. Non-finite input is
// logged and dropped before it can reach the body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!slot_) return;
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) {
        LogError("Rigidbody2D on '" + gameObject().name() + "': non-finite force ignored");
        return;
    }
    slot_->forced = true;
    // A force acts over time and an impulse changes velocity at once: on a mass of 2, force 6
    // accelerates by 3 units per second squared, while impulse 6 adds 3 units per second
    // immediately. The final true wakes a sleeping body, which would otherwise ignore the push.
    // Box2D applies either to dynamic bodies only.
    if (mode == ForceMode2D::Force)
        slot_->body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
        slot_->body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!slot_) return;
    if (!std::isfinite(torque)) return;
    slot_->forced = true;
    // The same split as in AddForce, but for spin: the change depends on the body's rotational
    // inertia, so a body with fixed rotation does not turn.
    if (mode == ForceMode2D::Force)
        slot_->body->ApplyTorque(torque, true);
    else
        slot_->body->ApplyAngularImpulse(torque, true);
}

}  // namespace zen
