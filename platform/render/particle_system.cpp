/*
 * Simulates and draws short-lived quads. Update passes the frame time to Simulate, which moves and
 * removes the living first and then, while playing, spawns new ones through Emit and SpawnOne;
 * Render only reads the result. Stop halts emission, while Simulate goes on ageing what is left.
 * The simulation space decides whether positions become world positions at birth or are
 * transformed at each draw.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/sprites.hpp"

namespace zen {
namespace {
constexpr float kPi = 3.14159265358979f;
}

void ParticleSystem::SetShape(EmitShape shape, float radius, float angleDegrees, Vec2 box) {
    shape_ = shape;
    shapeRadius_ = radius;
    shapeAngle_ = angleDegrees;
    shapeBox_ = box;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake_) {
        particles_.clear();
        // Play returns at once for a system that is already emitting, so without this reset the
        // clock would not restart.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::Play() {
    if (playing_ && !stopped_) return;
    playing_ = true;
    stopped_ = false;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    stopped_ = true;
    playing_ = false;
    if (clear) particles_.clear();
}

// Works whether or not the system is playing. Particles beyond maxParticles_ are dropped, not
// queued.
void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles_; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    std::uniform_real_distribution<float> u01(0.f, 1.f);
    Particle p{};
    Vec3 local{};
    Vec3 dir{0, 1, 0};
    switch (shape_) {
        case EmitShape::Point: {
            const float a = u01(rng_) * 2 * kPi;
            dir = {std::cos(a), std::sin(a), 0};
            break;
        }
        case EmitShape::Circle: {
            const float a = u01(rng_) * 2 * kPi;
            // The square root spreads births evenly over the disc's area: a draw of 0.25 lands at
            // half the radius, which encloses a quarter of the area.
            const float r = shapeRadius_ * std::sqrt(u01(rng_));
            dir = {std::cos(a), std::sin(a), 0};
            local = dir * r;
            break;
        }
        case EmitShape::Cone: {
            const float a = (90.f + (u01(rng_) * 2 - 1) * shapeAngle_) * kPi / 180.f;
            dir = {std::cos(a), std::sin(a), 0};
            break;
        }
        case EmitShape::Box:
            local = {(u01(rng_) - 0.5f) * shapeBox_.x, (u01(rng_) - 0.5f) * shapeBox_.y, 0};
            break;
    }
    const float speed = Lerp(speedMin_, speedMax_, u01(rng_));
    if (space_ == SimulationSpace::World) {
        const Mat4 m = transform().WorldMatrix();
        p.position = m.TransformPoint(local);
        Vec3 wd = m.TransformVector(dir);
        const float l = wd.Length();
        // Only the direction is taken from the transform; dividing by l keeps the object's scale
        // out of the speed. A vector scaled to almost nothing falls back to straight up.
        p.velocity = l > 1e-6f ? wd * (speed / l) : Vec3{0, speed, 0};
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    p.color = Lerp(colorA_, colorB_, u01(rng_));
    p.size = Lerp(sizeMin_, sizeMax_, u01(rng_));
    // The floor keeps the division by lifetime in Render away from zero.
    p.lifetime = std::max(0.001f, Lerp(lifeMin_, lifeMax_, u01(rng_)));
    p.age = 0;
    p.rotation = 0;
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the living.
    const float speedFactor = 1.f + velocityZ_ / 50.f;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += Vec3(gravity_.x, gravity_.y, 0) * dt;
        // The factor scales the step, not the stored velocity, so it does not compound from frame
        // to frame.
        p.position += p.velocity * (speedFactor * dt);
    }
    // Removing the dead before emitting frees their places under maxParticles_ for this step's
    // births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_ || stopped_) return;
    const float before = cycleTime_;
    cycleTime_ += dt;
    // Bursts whose time falls inside this step.
    while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time <= cycleTime_) {
        if (bursts_[nextBurst_].time >= before || before == 0) Emit(bursts_[nextBurst_].count);
        ++nextBurst_;
    }
    emitCarry_ += rate_ * dt;
    const int n = static_cast<int>(emitCarry_);
    // The fraction is kept for later steps: at 10 per second and steps of 0.016 s the carry grows
    // by 0.16, reaches 1.12 on the seventh step, spawns one and leaves 0.12.
    emitCarry_ -= n;
    Emit(n);
    if (cycleTime_ >= duration_) {
        if (looping_) {
            // The overshoot is carried into the next cycle: a duration of 5 passed at 5.02
            // restarts at 0.02.
            cycleTime_ = std::fmod(cycleTime_, std::max(0.001f, duration_));
            nextBurst_ = 0;
            while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time < cycleTime_) ++nextBurst_;
        } else {
            stopped_ = true;
            playing_ = false;
        }
    }
}

void ParticleSystem::Render(RenderContext& context, float alpha) {
    if (particles_.empty()) return;
    const SpritePtr sprite = sprite_ ? sprite_ : Sprites::Circle();
    const Texture* tex = sprite->texture().get();
    const PixelRect r = sprite->rect();
    const Vec2 uv0{static_cast<float>(r.x) / tex->width(), static_cast<float>(r.y) / tex->height()};
    const Vec2 uv1{static_cast<float>(r.x + r.width) / tex->width(), static_cast<float>(r.y + r.height) / tex->height()};
    const Mat4 m = transform().WorldMatrix();
    const bool local = space_ == SimulationSpace::Local;
    const float scale = local ? std::fabs(transform().lossyScale().x) : 1.f;
    for (const auto& p : particles_) {
        const float life = p.age / p.lifetime;
        Color c = p.color;
        c.a *= alpha * (fadeOut_ ? 1.f - life : 1.f);
        if (c.a <= 0) continue;
        // With size 2, sizeEnd_ 3 and half the life gone, the factor is 2 and half the side is 2
        // at scale 1.
        const float half = p.size * Lerp(1.f, sizeEnd_, life) * scale * 0.5f;
        const Vec2 centre = local ? m.TransformPoint(p.position).xy() : p.position.xy();
        const Vec2 corners[4] = {{centre.x - half, centre.y - half}, {centre.x + half, centre.y - half},
                                 {centre.x + half, centre.y + half}, {centre.x - half, centre.y + half}};
        context.DrawQuad(tex, corners, uv0, uv1, c, blend_);
    }
}

}  // namespace zen
