#pragma once
// A light seen as a soft additive glow around its object: colour, intensity and range.
#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

namespace zen {

class Light2D : public Renderer {
public:
    Light2D();
    /// 1 is the normal brightness; the glow's strength grows linearly and saturates.
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Radius of the glow, world units.
    float range() const { return range_; }
    void SetRange(float r) { range_ = r; }

    void Render(RenderContext& context, float alpha) override;

private:
    float intensity_ = 1;
    Color color_ = Color::White();
    float range_ = 2;
};

}  // namespace zen
