/*
 * Draws a light as one tinted glow sprite, a square centred on the object and blended additively.
 */
#include "platform/render/light2d.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/sprites.hpp"

namespace zen {

Light2D::Light2D() {}

void Light2D::Render(RenderContext& context, float alpha) {
    if (intensity_ <= 0 || range_ <= 0) return;
    const SpritePtr glow = Sprites::Glow();
    // Additive glow: strength grows with intensity up to a saturated core.
    Color c = color_;
    // With colour alpha and alpha both 1, intensity 1 gives 0.5, and 2 or more gives 1.
    c.a = std::clamp(color_.a * alpha * intensity_ * 0.5f, 0.f, 1.f);
    const Vec3 p = transform().position();
    const float r = range_ * std::max(std::fabs(transform().lossyScale().x), 1e-3f);
    context.DrawSpriteRect(glow.get(), {p.x - r, p.y - r}, {2 * r, 2 * r}, c, BlendMode::Additive);
}

}  // namespace zen
