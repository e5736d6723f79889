#pragma once
// Draws a sprite at its object's transform: tint with alpha, optional stretched size, mirrored when
// the transform is turned 180 degrees about the vertical axis (or flipX).
#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace zen {

class Tween;

class SpriteRenderer : public Renderer {
public:
    const SpritePtr& sprite() const { return sprite_; }
    /// A null sprite draws nothing.
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }

    /// Drawn size in world units at scale 1 when both components are > 0 (stretched drawing);
    /// otherwise the sprite's own size.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    /// Size actually drawn at scale 1 (size when set, else the sprite's size, else 0).
    Vec2 drawnSize() const;
    /// World-space bounds size (drawn size times the lossy scale).
    Vec2 boundsSize() const;

    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }

    /// Tween of the colour's alpha / of the whole colour (killed with Tweens::Kill(this)).
    Tween& DoFade(float to, float seconds);
    Tween& DoColor(Color to, float seconds);

    void Render(RenderContext& context, float alpha) override;

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    Vec2 size_{};
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace zen
