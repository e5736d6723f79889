#pragma once
// Shows the current reflection probe's picture faintly over the sprite of its object (a glass
// layer): each point of the rectangle shows the probe's mirrored scene at that point's place on
// the screen, so the glass seems to reflect what moves in front of it. Nothing is drawn while
// there is no probe picture. Left out of the probe's own picture.
#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

namespace zen {

class ReflectionRenderer : public Renderer {
public:
    ReflectionRenderer();

    /// Tint; its alpha is how strongly the reflection shows (0..1).
    Color color = Color(1, 1, 1, 0.2f);
    /// Part of the sprite's width and height the reflection covers, centred (the glass inside a
    /// picture's soft edges).
    Vec2 coverage{0.8f, 1.f};

    void Render(RenderContext& context, float alpha) override;
};

}  // namespace zen
