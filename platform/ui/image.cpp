/*
 * Turns a sprite into one textured quad. The steps build on each other: the tint is settled first,
 * the rectangle is shrunk to the sprite's proportions, the fill then cuts that smaller rectangle,
 * and rotation moves the finished corners.
 */
#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zen {

void Image::Draw(RenderContext& ctx, const Rect& rectIn, float rotation, float alpha) {
    if (!sprite_ || !sprite_->texture()) return;
    const Texture* tex = sprite_->texture().get();
    // The texture size divides the sprite's pixel rectangle below, so it must not be zero.
    if (tex->width() == 0 || tex->height() == 0) return;
    const Color tint = stateTint();
    Color c = color();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
    if (c.a <= 0) return;
    Rect r = rectIn;
    const PixelRect pr = sprite_->rect();
    if (preserveAspect_ && pr.width > 0 && pr.height > 0 && r.width > 0 && r.height > 0) {
        const float aspect = static_cast<float>(pr.width) / pr.height;
        // A 200x100 sprite (aspect 2) in a 300x100 box (ratio 3) becomes 200 wide and moves right
        // by 50 to stay centred.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    Vec2 uv0{static_cast<float>(pr.x) / tex->width(), static_cast<float>(pr.y) / tex->height()};
    Vec2 uv1{static_cast<float>(pr.x + pr.width) / tex->width(), static_cast<float>(pr.y + pr.height) / tex->height()};
    const float fill = std::clamp(fillAmount_, 0.f, 1.f);
    if (fill_ == FillMethod::Horizontal) {
        // Width and u are cut by the same fraction, so the picture is cropped, not squeezed: 0.25
        // of a 200 wide bar shows the sprite's left quarter, 50 wide.
        r.width *= fill;
        uv1.x = uv0.x + (uv1.x - uv0.x) * fill;
    } else if (fill_ == FillMethod::Vertical) {
        r.height *= fill;
        uv0.y = uv1.y - (uv1.y - uv0.y) * fill;  // v runs down: keep the bottom part
    }
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    if (std::fabs(rotation) > 1e-3f) {
        // Turns about the full element's centre, so a partly filled bar does not shift its centre
        // of rotation as it fills.
        const Vec2 ctr = rectIn.center();
        const float a = rotation * 3.14159265f / 180.f, cs = std::cos(a), sn = std::sin(a);
        for (auto& p : corners) {
            const Vec2 d = p - ctr;
            p = {ctr.x + d.x * cs - d.y * sn, ctr.y + d.x * sn + d.y * cs};
        }
    }
    ctx.DrawQuad(tex, corners, uv0, uv1, c);
}

}  // namespace zen
