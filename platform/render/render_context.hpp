#pragma once
// The drawing interface handed to drawables during a frame: maps world units (or canvas units for
// the UI) to frame pixels and forwards quads and triangles to the backend, with the current clip.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class Texture;

/// A y-up drawing space mapped onto frame pixels: the point is taken relative to the origin,
/// turned by the view's angle (a camera turned by +a shows the world turned by -a), scaled, and
/// placed at the offset with y flipped: pixel = (r.x * scale + offsetX, offsetY - r.y * scale).
struct ViewMapping {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;
    float originX = 0, originY = 0;
    float cosA = 1, sinA = 0;
    Vec2 ToPixels(Vec2 p) const {
        const float dx = p.x - originX, dy = p.y - originY;
        const float rx = dx * cosA + dy * sinA, ry = -dx * sinA + dy * cosA;
        return {rx * scale + offsetX, offsetY - ry * scale};
    }
    Vec2 FromPixels(Vec2 px) const {
        const float rx = (px.x - offsetX) / scale, ry = (offsetY - px.y) / scale;
        return {originX + rx * cosA - ry * sinA, originY + rx * sinA + ry * cosA};
    }
};

/// A corner for DrawTriangles in drawing units with its colour (0..1) and texture coordinates.
struct ColorVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class RenderContext {
public:
    explicit RenderContext(RenderBackend& backend) : backend_(&backend) {}

    void SetView(const ViewMapping& view) { view_ = view; }
    const ViewMapping& view() const { return view_; }
    RenderBackend& backend() { return *backend_; }

    /// A sprite placed by a world matrix: its rectangle (sprite size, or `size` in drawing units when
    /// both components are > 0, around the sprite's pivot), tinted, optionally mirrored.
    void DrawSprite(const Sprite& sprite, const Mat4& world, Color color, Vec2 size = {},
                    bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Alpha);
    /// An axis-aligned rectangle (drawing units, min corner + size) showing a sprite region.
    void DrawSpriteRect(const Sprite* sprite, Vec2 min, Vec2 size, Color color,
                        BlendMode blend = BlendMode::Alpha);
    /// Any four corners (bottom-left, bottom-right, top-right, top-left in drawing units) showing the
    /// texture rectangle uv0..uv1 (0..1, v down). A null texture draws plain colour.
    void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uv0, Vec2 uv1, Color color,
                  BlendMode blend = BlendMode::Alpha);
    void DrawTriangles(const Texture* texture, const std::vector<ColorVertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend = BlendMode::Alpha);

    /// Clips following draws to a rectangle in drawing units (intersected with the current clip).
    void PushClip(Vec2 min, Vec2 max);
    void PopClip();

    int drawCalls() const { return drawCalls_; }

private:
    const ClipRect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    RenderBackend* backend_;
    ViewMapping view_;
    std::vector<ClipRect> clips_;
    std::vector<Vertex2D> scratch_;
    int drawCalls_ = 0;
};

}  // namespace zen
