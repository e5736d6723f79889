/*
 * Maps linear progress to an eased value. Evaluate first pins progress at or beyond either end, so
 * the formulas see only values strictly between 0 and 1. The back and elastic curves leave that
 * range on the way, so a caller must cope with results below 0 or above 1.
 */
#include "platform/core/ease.hpp"

#include <cmath>

namespace zen {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // Each later arc is the same parabola, recentred and raised to reach 1 at its edges. Here the
    // low point is 0.75, and half a width away 7.5625 * (0.5 / 2.75)^2 adds 0.25.
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // Keeps the ends exact: InExpo at 0 would otherwise give 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        // InBack turned around: at t = 0.5 this gives about 1.088, where InBack gives about
        // -0.088.
        case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Ease::InOutBack: {
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutElastic: {
            const float c = (2 * kPi) / 3;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
    }
    // Reached just for a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace zen
