#pragma once
// A UI picture: a sprite stretched over the element's rectangle (or kept in proportion), tinted;
// optionally filled only in part (progress bars). No sprite draws nothing; Sprites::White() gives
// plain coloured panels.
#include "platform/render/sprite.hpp"
#include "platform/ui/graphic.hpp"

namespace zen {

enum class FillMethod { None, Horizontal, Vertical };

class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }
    /// Horizontal fills from the left, vertical from the bottom; amount 0..1.
    void SetFill(FillMethod method, float amount) { fill_ = method; fillAmount_ = amount; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a) { fillAmount_ = a; }

    void Draw(RenderContext& context, const Rect& rect, float rotationDegrees, float alpha) override;

private:
    SpritePtr sprite_;
    bool preserveAspect_ = false;
    FillMethod fill_ = FillMethod::None;
    float fillAmount_ = 1;
};

}  // namespace zen
