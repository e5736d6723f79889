/*
 * Turns sprites, rectangles, quads and triangle lists given in drawing units into backend calls in
 * frame pixels. The sprite methods work out corners and texture coordinates and hand them to
 * DrawQuad, which, like DrawTriangles, maps positions through the view set at that moment. Clips
 * are a stack of pixel rectangles whose top entry goes with each draw; they are converted when
 * pushed, so the view must be set first.
 */
#include "platform/render/render_context.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.hpp"

namespace zen {
namespace {
// Without the clamp a channel of 1.2 would become 306 and no longer fit eight bits; 0.5 rounds to
// 128.
inline std::uint8_t Ch(float f) { return static_cast<std::uint8_t>(std::lround(Clamp01(f) * 255.f)); }
inline Vertex2D Vx(Vec2 px, float u, float v, Color c) {
    return {px.x, px.y, u, v, Ch(c.r), Ch(c.g), Ch(c.b), Ch(c.a)};
}
}  // namespace

void RenderContext::DrawSprite(const Sprite& sprite, const Mat4& world, Color color, Vec2 size, bool flipX,
                               bool flipY, BlendMode blend) {
    const Vec2 natural = sprite.size();
    // Both components must be positive to replace the sprite's own size, so {3, 0} falls back to
    // it entirely. With pivot x 0.25 and width 4 the corners below run from x = -1 to x = 3.
    const Vec2 s = (size.x > 0 && size.y > 0) ? size : natural;
    const Vec2 pv = sprite.pivot();
    const float x0 = -pv.x * s.x, x1 = (1 - pv.x) * s.x;
    const float y0 = -pv.y * s.y, y1 = (1 - pv.y) * s.y;
    const Vec2 corners[4] = {world.TransformPoint({x0, y0, 0}).xy(), world.TransformPoint({x1, y0, 0}).xy(),
                             world.TransformPoint({x1, y1, 0}).xy(), world.TransformPoint({x0, y1, 0}).xy()};
    const Texture* tex = sprite.texture().get();
    if (!tex || tex->width() == 0) return;
    const PixelRect r = sprite.rect();
    Vec2 uv0{static_cast<float>(r.x) / tex->width(), static_cast<float>(r.y) / tex->height()};
    Vec2 uv1{static_cast<float>(r.x + r.width) / tex->width(), static_cast<float>(r.y + r.height) / tex->height()};
    // Swapping texture coordinates mirrors the picture inside its rectangle; the corners stay
    // where they are, even with an off-centre pivot.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    DrawQuad(tex, corners, uv0, uv1, color, blend);
}

void RenderContext::DrawSpriteRect(const Sprite* sprite, Vec2 min, Vec2 size, Color color, BlendMode blend) {
    const Vec2 corners[4] = {min, {min.x + size.x, min.y}, {min.x + size.x, min.y + size.y}, {min.x, min.y + size.y}};
    if (!sprite) {
        DrawQuad(nullptr, corners, {0, 0}, {1, 1}, color, blend);
        return;
    }
    const Texture* tex = sprite->texture().get();
    if (!tex || tex->width() == 0) return;
    const PixelRect r = sprite->rect();
    const Vec2 uv0{static_cast<float>(r.x) / tex->width(), static_cast<float>(r.y) / tex->height()};
    const Vec2 uv1{static_cast<float>(r.x + r.width) / tex->width(), static_cast<float>(r.y + r.height) / tex->height()};
    DrawQuad(tex, corners, uv0, uv1, color, blend);
}

void RenderContext::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uv0, Vec2 uv1, Color color,
                             BlendMode blend) {
    if (color.a <= 0.f) return;
    // Backend order is top-left, top-right, bottom-right, bottom-left in pixels; the texture's top
    // row (v = uv0.y) belongs to the top edge.
    Vertex2D v[4] = {Vx(view_.ToPixels(corners[3]), uv0.x, uv0.y, color),
                     Vx(view_.ToPixels(corners[2]), uv1.x, uv0.y, color),
                     Vx(view_.ToPixels(corners[1]), uv1.x, uv1.y, color),
                     Vx(view_.ToPixels(corners[0]), uv0.x, uv1.y, color)};
    backend_->DrawQuad(texture, v, blend, clip());
    ++drawCalls_;
}

void RenderContext::DrawTriangles(const Texture* texture, const std::vector<ColorVertex>& vertices,
                                  const std::vector<int>& indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    scratch_.resize(vertices.size());
    // Vertices are converted one for one, so the caller's indices fit scratch_ unchanged.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        scratch_[i] = Vx(view_.ToPixels(vertices[i].position), vertices[i].uv.x, vertices[i].uv.y, vertices[i].color);
    backend_->DrawTriangles(texture, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                            static_cast<int>(indices.size()), blend, clip());
    ++drawCalls_;
}

void RenderContext::PushClip(Vec2 min, Vec2 max) {
    const Vec2 a = view_.ToPixels(min), b = view_.ToPixels(max);
    // A pixel is inside when its centre is, the rule the rasterisers fill by: two clips that meet
    // at one line share no row.
    const auto first = [](float lo) { return static_cast<int>(std::ceil(std::clamp(lo, -1e8f, 1e8f) - 0.5f)); };
    // Edges at 10.4 and 20.5 give 10 and 20, so pixels 10 to 19 are covered and a neighbour
    // starting at 20.5 begins at 20. The min and max are needed because y is flipped: the lower
    // edge in drawing units has the larger pixel y.
    int x0 = first(std::min(a.x, b.x)), x1 = first(std::max(a.x, b.x));
    int y0 = first(std::min(a.y, b.y)), y1 = first(std::max(a.y, b.y));
    if (!clips_.empty()) {
        const ClipRect& c = clips_.back();
        x0 = std::max(x0, c.x);
        y0 = std::max(y0, c.y);
        x1 = std::min(x1, c.x + c.width);
        y1 = std::min(y1, c.y + c.height);
    }
    // An empty overlap is still pushed, with size zero, so clips nested in it stay empty and the
    // matching PopClip removes the right entry.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace zen
