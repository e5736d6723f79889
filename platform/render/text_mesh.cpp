/*
 * Draws a text as one textured quad. The text is rasterised again only when the string or style
 * changes; colour and character size are applied at draw time and leave the kept image valid.
 */
#include "platform/render/text_mesh.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/render_context.hpp"

namespace zen {

void TextMesh::Render(RenderContext& context, float alpha) {
    if (text_.empty()) return;
    if (!image_ || imageText_ != text_ || !(imageStyle_ == style_)) {
        image_ = TextRasterizer::Render(style_, text_);
        imageText_ = text_;
        imageStyle_ = style_;
    }
    if (!image_->texture) return;
    Color c = color_;
    c.a *= alpha;
    if (c.a <= 0) return;
    // World size: 100 text pixels per world unit at characterSize 1.
    const float unit = characterSize_ / 100.f;
    const float w = image_->width * unit, h = image_->height * unit;
    const int hz = HorizontalOf(style_.alignment), vt = VerticalOf(style_.alignment);
    // The object's origin is the anchor point, y up: a 200 x 50 pixel image at characterSize 1 is
    // 2 x 0.5 units, so MiddleCenter gives x0 = -1, y1 = 0.25 and UpperLeft gives 0, 0.
    const float x0 = hz == 0 ? 0 : (hz == 1 ? -w / 2 : -w);
    const float y1 = vt == 0 ? 0 : (vt == 1 ? h / 2 : h);
    const Mat4 m = transform().WorldMatrix();
    const Vec2 corners[4] = {m.TransformPoint({x0, y1 - h, 0}).xy(), m.TransformPoint({x0 + w, y1 - h, 0}).xy(),
                             m.TransformPoint({x0 + w, y1, 0}).xy(), m.TransformPoint({x0, y1, 0}).xy()};
    context.DrawQuad(image_->texture.get(), corners, {0, 0}, {1, 1}, c);
}

}  // namespace zen
