#pragma once
// Shakes a transform (position and/or rotation) with a decaying intensity. The state is shared
// by every shake, so a later start takes over the origin and intensity of a running one.
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

namespace zen {

class Transform;

/// Rotation as a unit quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static Quat FromEuler(Vec3 degrees);  // the transform's order: z, then x, then y
    Vec3 ToEuler() const;
};

class CameraShake {
public:
    static inline Vec3 originPosition{};
    static inline Quat originRotation{};
    static inline float shakeIntensity = 0;
    /// Intensity lost per frame.
    static inline float shakeDecay = 0.002f;

    /// Start with owner.StartCoroutine(CameraShake::Shake(t, i)); `t` must outlive the routine.
    static Routine Shake(Transform& t, float i);
    static Routine ShakeRotate(Transform& t, float i);
};

}  // namespace zen
