/*
 * Draws text by rasterising it at frame pixel size and placing the picture, converted back to
 * canvas units, inside the element's rectangle. Draw and PictureRect share StyleAt and Place,
 * which keeps the reported rectangle in step with the drawn one. The Preferred methods measure at
 * one pixel per canvas unit instead. Only Draw uses the cached picture.
 */
#include "platform/ui/label.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zen {

float Label::PreferredHeight(const std::string& text, float width) const {
    TextStyle s;
    s.font = font_;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_)));
    // Zero stands for no wrapping here, so a very narrow box is raised to 1 to keep it from
    // turning wrapping off.
    s.wrapWidth = wrap_ ? std::max(1, static_cast<int>(width)) : 0;
    s.lineSpacing = lineSpacing_;
    return static_cast<float>(TextRasterizer::Measure(s, text).second);
}

// Leaves the wrap width at the TextStyle default, whatever wrap_ says.
float Label::PreferredWidth() const {
    TextStyle s;
    s.font = font_;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_)));
    s.lineSpacing = lineSpacing_;
    return static_cast<float>(TextRasterizer::Measure(s, text_).first);
}

TextStyle Label::StyleAt(float px, float width) const {
    TextStyle s;
    s.font = font_;
    // Font size 40 at 1.5 pixels per unit gives 60 pixels, and a 300 wide box wraps at 450.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * px)));
    s.wrapWidth = wrap_ ? std::max(1, static_cast<int>(std::floor(width * px))) : 0;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    return s;
}

Rect Label::Place(const TextImage& image, const Rect& rect, float px) const {
    const float w = image.width / px, h = image.height / px;
    const int hz = HorizontalOf(alignment_), vt = VerticalOf(alignment_);
    const float x = hz == 0 ? rect.x : (hz == 1 ? rect.x + (rect.width - w) / 2 : rect.x + rect.width - w);
    // With y up, vt 0 puts the picture's top on the rectangle's top: a 40 high picture in a 100
    // high box starts 60 above its bottom. A picture taller than the box hangs out below it.
    const float y = vt == 0 ? rect.y + rect.height - h : (vt == 1 ? rect.y + (rect.height - h) / 2 : rect.y);
    // Snap to whole frame pixels: text drawn between pixels looks blurred.
    return {std::round(x * px) / px, std::round(y * px) / px, w, h};
}

Rect Label::PictureRect(const Rect& rect, float px) const {
    if (text_.empty() || px <= 0) return {rect.x, rect.y, 0, 0};
    const auto image = TextRasterizer::Render(StyleAt(px, rect.width), text_);
    if (!image->texture) return {rect.x, rect.y, 0, 0};
    return Place(*image, rect, px);
}

void Label::Draw(RenderContext& ctx, const Rect& rect, float rotation, float alpha) {
    if (text_.empty()) return;
    const Color tint = stateTint();
    Color c = color();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
    if (c.a <= 0) return;
    // Rasterise at the size the text covers on the frame, so it stays sharp at any scale.
    const float px = ctx.view().scale;
    const TextStyle s = StyleAt(px, rect.width);
    // The setters only store values; this comparison is what notices a change, at the next draw.
    // Colour is not part of it, so fades and tints reuse the picture.
    if (!image_ || imageText_ != text_ || !(imageStyle_ == s)) {
        image_ = TextRasterizer::Render(s, text_);
        imageText_ = text_;
        imageStyle_ = s;
    }
    // A result without a texture stays cached too, so such text is not rasterised again on each
    // draw.
    if (!image_->texture) return;
    const Rect at = Place(*image_, rect, px);
    const float sx = at.x, sy = at.y, w = at.width, h = at.height;
    Vec2 corners[4] = {{sx, sy}, {sx + w, sy}, {sx + w, sy + h}, {sx, sy + h}};
    if (std::fabs(rotation) > 1e-3f) {
        // The centre is that of the element, not of the picture, so text aligned to a side swings
        // around the box.
        const Vec2 ctr = rect.center();
        const float a = rotation * 3.14159265f / 180.f, cs = std::cos(a), sn = std::sin(a);
        for (auto& p : corners) {
            const Vec2 d = p - ctr;
            p = {ctr.x + d.x * cs - d.y * sn, ctr.y + d.x * sn + d.y * cs};
        }
    }
    ctx.DrawQuad(image_->texture.get(), corners, {0, 0}, {1, 1}, c);
}

}  // namespace zen
