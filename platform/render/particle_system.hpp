#pragma once
// A particle emitter: continuous emission rate and timed bursts, lifetime, start colour picked per
// particle between two colours (fixed at birth), start size and speed, a speed multiplier from
// the velocity over lifetime on z, gravity, play/stop/clear, local or world simulation space.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

enum class SimulationSpace { Local, World };
enum class EmitShape { Point, Circle, Cone, Box };

struct ParticleBurst {
    float time = 0;  // seconds after the start of each cycle
    int count = 10;
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec3 position;   // world or local, by simulation space
        Vec3 velocity;   // units per second at start speed
        Color color;
        float size;
        float age;
        float lifetime;
        float rotation;  // degrees
    };

    // --- emission ---
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool looping() const { return looping_; }
    void SetLooping(bool l) { looping_ = l; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
    /// Particles per second while playing.
    float emissionRate() const { return rate_; }
    void SetEmissionRate(float perSecond) { rate_ = perSecond; }
    void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n; }

    // --- start values (apply to particles born from now on) ---
    /// Lifetime in seconds, picked uniformly in [min, max].
    void SetStartLifetime(float min, float max) { lifeMin_ = min; lifeMax_ = max; }
    void SetStartLifetime(float s) { SetStartLifetime(s, s); }
    /// World units, picked in [min, max].
    void SetStartSize(float min, float max) { sizeMin_ = min; sizeMax_ = max; }
    void SetStartSize(float s) { SetStartSize(s, s); }
    float startSize() const { return sizeMax_; }
    /// Units per second, picked in [min, max].
    void SetStartSpeed(float min, float max) { speedMin_ = min; speedMax_ = max; }
    void SetStartSpeed(float s) { SetStartSpeed(s, s); }
    /// One colour, or each new particle picks its own blend between two colours.
    void SetStartColor(Color c) { colorA_ = colorB_ = c; }
    void SetStartColor(Color a, Color b) { colorA_ = a; colorB_ = b; }
    Color startColorMin() const { return colorA_; }
    Color startColorMax() const { return colorB_; }

    // --- over lifetime ---
    /// The z velocity over lifetime: in this flat view it speeds every live particle up along its
    /// direction by the factor (1 + z / 50), so 0 leaves the speed alone and 50 doubles it.
    float velocityOverLifetimeZ() const { return velocityZ_; }
    void SetVelocityOverLifetimeZ(float z) { velocityZ_ = z; }
    /// World units per second squared, added to velocity (negative y falls).
    void SetGravity(Vec2 g) { gravity_ = g; }
    /// Alpha falls linearly to 0 over the life when on; size multiplies from 1 to sizeEnd.
    void SetFadeOut(bool f) { fadeOut_ = f; }
    void SetSizeOverLifetime(float endFactor) { sizeEnd_ = endFactor; }

    // --- shape ---
    /// Point: from the origin in all directions; Circle: from inside `radius`, outwards; Cone:
    /// upwards (+y of the object) within +-angle degrees; Box: inside the box, upwards.
    void SetShape(EmitShape shape, float radius = 0.f, float angleDegrees = 25.f, Vec2 box = {1, 1});

    SimulationSpace simulationSpace() const { return space_; }
    void SetSimulationSpace(SimulationSpace s) { space_ = s; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }
    /// Random generator seed (runs are repeatable by default).
    void SetSeed(std::uint32_t seed) { rng_.seed(seed); }

    // --- control ---
    void Play();
    /// Stops emitting; live particles finish their lives (or vanish at once with clear).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits n particles now.
    void Emit(int n);
    /// Advances the simulation by `seconds` (what Update does with the frame time).
    void Simulate(float seconds);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    /// Playing, or stopped with particles still alive.
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// With playOnAwake, every activation starts afresh (pooled effects replay when spawned).
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Render(RenderContext& context, float alpha) override;

private:
    void SpawnOne();

    std::vector<Particle> particles_;
    std::vector<ParticleBurst> bursts_;
    std::mt19937 rng_{12345};
    SpritePtr sprite_;
    float duration_ = 5;
    bool looping_ = true;
    bool playOnAwake_ = true;
    float rate_ = 10;
    int maxParticles_ = 1000;
    float lifeMin_ = 5, lifeMax_ = 5;
    float sizeMin_ = 1, sizeMax_ = 1;
    float speedMin_ = 5, speedMax_ = 5;
    Color colorA_ = Color::White(), colorB_ = Color::White();
    float velocityZ_ = 0;
    Vec2 gravity_{};
    bool fadeOut_ = false;
    float sizeEnd_ = 1;
    EmitShape shape_ = EmitShape::Point;
    float shapeRadius_ = 0;
    float shapeAngle_ = 25;
    Vec2 shapeBox_{1, 1};
    SimulationSpace space_ = SimulationSpace::Local;
    BlendMode blend_ = BlendMode::Alpha;
    bool playing_ = false;
    bool stopped_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
};

}  // namespace zen
