#pragma once
// A polyline with a width and a colour ramp from its first to its last point.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

namespace zen {

struct ColorVertex;

class LineRenderer : public Renderer {
public:
    const std::vector<Vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    void SetPosition(int index, Vec3 p);
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// True: points are world positions; false: local to the object's transform.
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool w) { worldSpace_ = w; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }

    /// World units.
    void SetWidth(float start, float end) { startWidth_ = start; endWidth_ = end; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetColors(Color start, Color end) { startColor_ = start; endColor_ = end; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }

    void Render(RenderContext& context, float alpha) override;

    /// Triangle strip along world points with per-point width and colour (shared with trails).
    static void BuildStrip(const std::vector<Vec2>& points, const std::vector<float>& widths,
                           const std::vector<Color>& colors, bool loop, std::vector<ColorVertex>& vertices,
                           std::vector<int>& indices);

private:
    std::vector<Vec3> positions_;
    bool worldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace zen
