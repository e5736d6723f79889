/*
 * Turns a list of points into a band of triangles. Render converts the points to world x and y,
 * interpolates a width and a colour for each, and hands the arrays to BuildStrip, which places two
 * vertices per point and two triangles per segment.
 */
#include "platform/render/line_renderer.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/render/render_context.hpp"

namespace zen {

// A negative index is ignored; one past the end grows the list, filling any gap with default
// points.
void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0) return;
    if (index >= static_cast<int>(positions_.size())) positions_.resize(static_cast<std::size_t>(index) + 1);
    positions_[static_cast<std::size_t>(index)] = p;
}

// widths and colors need an entry for each point, since they are read by the point's index without
// a check.
void LineRenderer::BuildStrip(const std::vector<Vec2>& pts, const std::vector<float>& widths,
                              const std::vector<Color>& colors, bool loop, std::vector<ColorVertex>& vertices,
                              std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    for (int i = 0; i < n; ++i) {
        // Normal of the mitre: average of the neighbouring segment directions.
        const int prev = i > 0 ? i - 1 : (loop ? n - 1 : i);
        const int next = i < n - 1 ? i + 1 : (loop ? 0 : i);
        Vec2 d = pts[static_cast<std::size_t>(next)] - pts[static_cast<std::size_t>(prev)];
        float len = d.Length();
        // Coinciding neighbours give no direction; +x stands in and avoids a division by zero.
        if (len < 1e-6f) d = {1, 0}, len = 1;
        const Vec2 normal{-d.y / len, d.x / len};
        const float hw = widths[static_cast<std::size_t>(i)] * 0.5f;
        const Vec2 p = pts[static_cast<std::size_t>(i)];
        const Color c = colors[static_cast<std::size_t>(i)];
        const float u = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
        vertices.push_back({p + normal * hw, c, {u, 0}});
        vertices.push_back({p - normal * hw, c, {u, 1}});
    }
    const int segments = loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        // Point i owns vertices 2i and 2i + 1. The modulo closes a loop: with 4 points, segment 3
        // has a = 6 and b = 0.
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

void LineRenderer::Render(RenderContext& context, float alpha) {
    const int n = static_cast<int>(positions_.size());
    if (n < 2) return;
    const Mat4 m = transform().WorldMatrix();
    std::vector<Vec2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (int i = 0; i < n; ++i) {
        // The ramp follows the point's index, not the distance: of 5 points, the second is at 0.25
        // however far away it lies.
        const float t = static_cast<float>(i) / (n - 1);
        const Vec3 p = worldSpace_ ? positions_[static_cast<std::size_t>(i)] : m.TransformPoint(positions_[static_cast<std::size_t>(i)]);
        pts.push_back(p.xy());
        widths.push_back(Lerp(startWidth_, endWidth_, t));
        Color c = Lerp(startColor_, endColor_, t);
        c.a *= alpha;
        colors.push_back(c);
    }
    std::vector<ColorVertex> v;
    std::vector<int> idx;
    BuildStrip(pts, widths, colors, loop_, v, idx);
    context.DrawTriangles(nullptr, v, idx, blend_);
}

}  // namespace zen
