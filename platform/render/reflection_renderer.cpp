#include "platform/render/reflection_renderer.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/render/reflection_probe.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zen {

ReflectionRenderer::ReflectionRenderer() { SetDrawnInReflections(false); }

void ReflectionRenderer::Render(RenderContext& context, float alpha) {
    const ReflectionProbe* probe = ReflectionProbe::Current();
    const Texture* picture = probe ? probe->texture() : nullptr;
    const auto* glass = GetComponent<SpriteRenderer>();
    if (!picture || !glass || !glass->sprite()) return;
    Color c = color;
    c.a *= alpha * glass->color().a;
    if (c.a <= 0) return;
    const Vec2 size = glass->drawnSize();
    const Vec2 pivot = glass->sprite()->pivot();
    const float w = size.x * coverage.x, h = size.y * coverage.y;
    const float cx = (0.5f - pivot.x) * size.x, cy = (0.5f - pivot.y) * size.y;
    // The covered rectangle as it stands in the world (a right-hand wall is turned about the
    // vertical axis, which mirrors its corners), then its texels by where its corners land on the
    // frame: the probe's picture covers the same view, mirrored.
    const Mat4 world = transform().WorldMatrix();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec2 corner : {Vec2{cx - w / 2, cy - h / 2}, Vec2{cx + w / 2, cy + h / 2}}) {
        const Vec2 p = world.TransformPoint({corner.x, corner.y, 0}).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float fw = static_cast<float>(std::max(1, context.backend().frameWidth()));
    const float fh = static_cast<float>(std::max(1, context.backend().frameHeight()));
    const Vec2 topLeft = context.view().ToPixels({lo.x, hi.y}), bottomRight = context.view().ToPixels({hi.x, lo.y});
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    context.DrawQuad(picture, corners, {topLeft.x / fw, topLeft.y / fh}, {bottomRight.x / fw, bottomRight.y / fh}, c,
                     BlendMode::Additive);
}

}  // namespace zen
