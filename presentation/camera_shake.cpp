/*
 * Shakes a transform with random offsets that weaken frame by frame, and supplies the conversions
 * between Euler angles and quaternions that this needs. Each shake stores the starting pose, then
 * jitters from that pose and not from the last frame, so the offsets do not pile up. Rotations are
 * jittered as quaternions and turned back into angles for the transform.
 */
#include "presentation/camera_shake.hpp"

#include "services/comfort/comfort_settings.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/transform.hpp"
#include "services/foundation/utils.hpp"

namespace zen {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;

// The product a * b applies b first and then a.
Quat Mul(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Quaternions hold half the angle: 90 degrees about z gives z = w = 0.707.
Quat Axis(float deg, int axis) {
    const float h = deg * kDeg * 0.5f;
    Quat q{0, 0, 0, std::cos(h)};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(h);
    return q;
}
Vec3 RandomInsideUnitSphere() {
    while (true) {
        const Vec3 p{Utils::RandomRange(-1.f, 1.f), Utils::RandomRange(-1.f, 1.f), Utils::RandomRange(-1.f, 1.f)};
        // Points in the cube's corners are thrown away, which keeps the spread even inside the
        // ball; about half of the tries pass.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}
Quat Jitter(Quat q, float intensity) {
    q.x += Utils::RandomRange(-intensity, intensity) * 0.2f;
    q.y += Utils::RandomRange(-intensity, intensity) * 0.2f;
    q.z += Utils::RandomRange(-intensity, intensity) * 0.2f;
    q.w += Utils::RandomRange(-intensity, intensity) * 0.2f;
    // The jitter breaks the unit length that a rotation needs, so it is restored here.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n > 1e-6f) q = {q.x / n, q.y / n, q.z / n, q.w / n};
    return q;
}
}  // namespace

// Euler order matches Mat4::TRS: z first, then x, then y, i.e. R = Ry * Rx * Rz.
Quat Quat::FromEuler(Vec3 d) { return Mul(Mul(Axis(d.y, 1), Axis(d.x, 0)), Axis(d.z, 2)); }

Vec3 Quat::ToEuler() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float m12 = 2 * (y * z - w * x);
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sx = std::clamp(-m12, -1.f, 1.f);
    const float ex = std::asin(sx);
    float ey, ez;
    if (std::abs(sx) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        // Near 90 degrees about x, the y and z turns share one axis, so y takes the whole turn and
        // z is set to 0.
        ey = std::atan2(-(2 * (x * z - w * y)), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {ex / kDeg, ey / kDeg, ez / kDeg};
}

Routine CameraShake::Shake(Transform& t, float i) {
    if (ComfortSettings::ReducedMotion()) co_return;  // the player asked for a steady camera
    originPosition = t.position();
    originRotation = Quat::FromEuler(t.eulerAngles());
    shakeIntensity = i;
    while (shakeIntensity > 0) {
        t.SetPosition(originPosition + RandomInsideUnitSphere() * shakeIntensity);
        t.SetEulerAngles(Jitter(originRotation, shakeIntensity).ToEuler());
        // The decay is per frame, not per second: intensity 0.5 with a decay of 0.25 lasts two
        // frames. It must be above 0 for the loop to end.
        shakeIntensity -= shakeDecay;
        co_await NextFrame();
    }
}

Routine CameraShake::ShakeRotate(Transform& t, float i) {
    if (ComfortSettings::ReducedMotion()) co_return;
    originRotation = Quat::FromEuler(t.eulerAngles());
    shakeIntensity = i;
    while (shakeIntensity > 0) {
        t.SetEulerAngles(Jitter(originRotation, shakeIntensity).ToEuler());
        shakeIntensity -= shakeDecay;
        co_await NextFrame();
    }
}

}  // namespace zen
