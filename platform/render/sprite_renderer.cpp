/*
 * Works out a sprite's drawn and world size, animates its colour through tweens, and hands the
 * tinted sprite to the render context with the object's world matrix.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/render_context.hpp"

namespace zen {

Vec2 SpriteRenderer::drawnSize() const {
    // Both components must be positive: a size of (3, 0) falls back to the sprite's own size.
    if (size_.x > 0 && size_.y > 0) return size_;
    return sprite_ ? sprite_->size() : Vec2{};
}

Vec2 SpriteRenderer::boundsSize() const {
    const Vec2 d = drawnSize();
    const Vec3 s = transform().lossyScale();
    return {d.x * std::fabs(s.x), d.y * std::fabs(s.y)};
}

Tween& SpriteRenderer::DoFade(float to, float seconds) {
    // The lambdas hold a raw this, so the tween must not run after this renderer is gone.
    return Tweens::To(this, [this] { return color_.a; }, [this](float a) { color_.a = a; }, to, seconds)
        .SetLink(&gameObject());
}

Tween& SpriteRenderer::DoColor(Color to, float seconds) {
    return Tweens::ToColor(this, [this] { return color_; }, [this](Color c) { color_ = c; }, to, seconds)
        .SetLink(&gameObject());
}

void SpriteRenderer::Render(RenderContext& context, float alpha) {
    if (!sprite_) return;
    // Works on a local copy, so the stored colour is not dimmed again on each call.
    Color c = color_;
    c.a *= alpha;
    if (c.a <= 0) return;
    // The world matrix already mirrors a transform turned 180 degrees about y; flipX is on top.
    context.DrawSprite(*sprite_, transform().WorldMatrix(), c, size_, flipX_, flipY_, blend_);
}

}  // namespace zen
