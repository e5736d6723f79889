#pragma once
// A fading ribbon behind a moving object: points are dropped as the object moves and vanish after
// `time` seconds; width and colour run from the head (newest) to the tail (oldest).
#include <deque>

#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

namespace zen {

class TrailRenderer : public Renderer {
public:
    /// Seconds a point lives (scaled time).
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    /// World units.
    void SetWidth(float start, float end) { startWidth_ = start; endWidth_ = end; }
    void SetColors(Color start, Color end) { startColor_ = start; endColor_ = end; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    /// Smallest move that adds a point, world units.
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    /// While false no points are added (existing ones still age out).
    bool emitting() const { return emitting_; }
    void SetEmitting(bool e) { emitting_ = e; }
    /// Removes every point (after a teleport).
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }

    void LateUpdate() override;
    void OnEnable() override;
    void Render(RenderContext& context, float alpha) override;

private:
    struct Point {
        Vec3 position;
        float born;  // Time::time() when dropped
    };
    std::deque<Point> points_;
    float time_ = 0.5f;
    float startWidth_ = 0.3f, endWidth_ = 0.f;
    Color startColor_ = Color::White(), endColor_ = Color::White().WithAlpha(0);
    float minVertexDistance_ = 0.05f;
    bool emitting_ = true;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace zen
