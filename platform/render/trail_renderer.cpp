/*
 * Keeps a queue of timed positions, oldest first, and draws it as a strip. LateUpdate expires and
 * adds points; Render only reads them and, while emitting, adds the object's current position as a
 * temporary last point.
 */
#include "platform/render/trail_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/render_context.hpp"

namespace zen {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Points from before a disable would otherwise be joined to the new position by a long ribbon.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    // Births rise along the queue, so expiry can stop at the first point young enough.
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().born > time_) points_.pop_front();
    if (!emitting_) return;
    const Vec3 p = transform().position();
    // Dropped points stay where they were; the live head is drawn at the object itself.
    if (points_.empty() || Distance(points_.back().position, p) >= minVertexDistance_) points_.push_back({p, now});
    if (points_.size() > 2000) points_.pop_front();
}

void TrailRenderer::Render(RenderContext& context, float alpha) {
    if (points_.size() < 2 && !(points_.size() == 1 && emitting_)) return;
    const float now = Time::time();
    std::vector<Vec2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Oldest first; the live head is the object's current position.
    auto add = [&](Vec3 p, float born) {
        // With a life of 0.5 s, a point 0.25 s old has age 0.5, halfway between start and end
        // values.
        const float age = time_ > 0 ? Clamp01((now - born) / time_) : 1.f;
        pts.push_back(p.xy());
        widths.push_back(Lerp(startWidth_, endWidth_, age));
        Color c = Lerp(startColor_, endColor_, age);
        c.a *= alpha;
        colors.push_back(c);
    };
    for (const auto& pt : points_) add(pt.position, pt.born);
    if (emitting_) {
        const Vec3 head = transform().position();
        if (points_.empty() || Distance(points_.back().position, head) > 1e-4f) add(head, now);
    }
    // One dropped point with the object still resting on it gives no segment to draw.
    if (pts.size() < 2) return;
    std::vector<ColorVertex> v;
    std::vector<int> idx;
    LineRenderer::BuildStrip(pts, widths, colors, false, v, idx);
    context.DrawTriangles(nullptr, v, idx, blend_);
}

}  // namespace zen
