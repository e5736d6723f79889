/*
 * Builds functions that give a point's signed distance to a shape, for Canvas to evaluate at each
 * pixel. Each one holds its own copy of its parameters, so it stays valid after the call that made
 * it. Star and Regular only work out corners and leave the distance to Polygon, and the
 * combinations wrap other shapes, so they can be nested.
 */
#include "tools/artgen/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace zen::tools {

Sdf Shapes::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Shapes::Box(float cx, float cy, float hw, float hh, float corner) {
    return [=](float x, float y) {
        // Measures to a box shrunk by the corner radius, which is taken off again at the end. With
        // hw = 10 and corner = 3, a point level with the centre and 12 to its right gives qx = 5,
        // and 5 - 3 = 2.
        float qx = std::abs(x - cx) - hw + corner, qy = std::abs(y - cy) - hh + corner;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - corner;
    };
}

Sdf Shapes::Ring(float cx, float cy, float r, float hw) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - hw; };
}

Sdf Shapes::Segment(float ax, float ay, float bx, float by, float hw) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float len2 = dx * dx + dy * dy;
        // Clamping to the ends gives them round caps; a segment of zero length becomes a dot of
        // radius hw.
        float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * t, py - dy * t) - hw;
    };
}

Sdf Shapes::Polygon(std::vector<std::pair<float, float>> v) {
    return [v = std::move(v)](float x, float y) {
        float d = 1e30f, s = 1;
        // j trails i and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
            float wx = x - v[i].first, wy = y - v[i].second;
            // Neighbouring points must differ, as a zero-length edge would divide by zero.
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            bool c1 = y >= v[i].second, c2 = y < v[j].second, c3 = ex * wy > ey * wx;
            // Each edge crossed on one side of the point flips the sign, so an odd count means
            // inside, whichever way round the points run.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Shapes::Star(float cx, float cy, float outer, float inner, int n, float rot) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // The quarter turn back puts the first corner at the top, as y grows downwards. Five
        // points give ten corners 36 degrees apart, alternately outer and inner.
        float a = rot - 1.5707963f + i * 3.14159265f / n;
        float r = i % 2 ? inner : outer;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(std::move(pts));
}

Sdf Shapes::Regular(float cx, float cy, float r, int sides, float rot) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < sides; ++i) {
        float a = rot - 1.5707963f + i * 6.2831853f / sides;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(std::move(pts));
}

Sdf Shapes::Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Shapes::Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside. The sign is right, but near corners the value can
    // be less than the true distance, which widens a Glow there.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Shapes::Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf Shapes::Everywhere() {
    // Far below -0.5, so Fill covers every pixel completely.
    return [](float, float) { return -1e6f; };
}

}  // namespace zen::tools
