/*
 * Builds an affine matrix from translation, Euler angles and scale, and inverts such a matrix.
 */
#include "platform/core/math.hpp"

namespace zen {

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    constexpr float kDeg = 3.14159265358979f / 180.f;
    const float cx = std::cos(e.x * kDeg), sx = std::sin(e.x * kDeg);
    const float cy = std::cos(e.y * kDeg), sy = std::sin(e.y * kDeg);
    const float cz = std::cos(e.z * kDeg), sz = std::sin(e.z * kDeg);
    // R = Ry * Rx * Rz
    float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    // Starts as identity, so the bottom row is already 0, 0, 0, 1. Scaling whole columns makes
    // scale act before rotation: with scale (2, 1, 1), 90 degrees about z and translation (5, 0,
    // 0), point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
    Mat4 out;
    for (int row = 0; row < 3; ++row) {
        out.at(row, 0) = r[row][0] * s.x;
        out.at(row, 1) = r[row][1] * s.y;
        out.at(row, 2) = r[row][2] * s.z;
    }
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
    return out;
}

Mat4 Mat4::Inverse() const {
    // General 3x3 inverse of the linear part, then the translation.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A linear part with a near-zero determinant, such as one with a zero scale axis, yields the
    // identity.
    if (std::fabs(det) < 1e-12f) return r;
    const float inv = 1.f / det;
    r.at(0, 0) = A * inv;
    r.at(0, 1) = -(b * i - c * h) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv;
    r.at(2, 1) = -(a * h - b * g) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    const Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    // Needs the inverted linear part filled in above. Scale 2 with translation 10 inverts to scale
    // 0.5 with translation -5, so 14 maps back to 2.
    const Vec3 it = r.TransformVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

}  // namespace zen
