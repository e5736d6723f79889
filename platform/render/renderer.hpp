#pragma once
// Base of every world drawable (sprites, text meshes, lines, trails, particles, lights): its place
// in the drawing order and the hook the render system calls.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/render_backend.hpp"

namespace zen {

class RenderContext;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;
    /// World drawables are drawn by sorting layer, then orderInLayer, then farther z first, then
    /// creation order.
    int sortingLayerID() const { return sortingLayer_; }
    void SetSortingLayerID(int index) { sortingLayer_ = index; }
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }
    /// Alias of sortingOrder.
    int orderInLayer() const { return order_; }
    void SetOrderInLayer(int order) { order_ = order; }

    /// Limits drawing to a world-space rectangle (axis-aligned on screen): parts outside it are not
    /// drawn. Pieces that meet use it so that overlapping pictures do not add up.
    void SetWorldClip(Vec2 min, Vec2 max) {
        clip_ = true;
        clipMin_ = min;
        clipMax_ = max;
    }
    void ClearWorldClip() { clip_ = false; }
    bool hasWorldClip() const { return clip_; }
    Vec2 worldClipMin() const { return clipMin_; }
    Vec2 worldClipMax() const { return clipMax_; }

    /// False for drawables that show a reflection: a reflection probe's picture leaves them out.
    bool drawnInReflections() const { return inReflections_; }
    void SetDrawnInReflections(bool on) { inReflections_ = on; }

    /// Draws this object in world units; `alpha` is the product of the fade groups above it.
    virtual void Render(RenderContext& context, float alpha) = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Enabled renderers of active objects, in enabling order (render system).
    static const std::vector<Renderer*>& All();
    std::uint64_t sequence() const { return sequence_; }

private:
    int sortingLayer_ = 0;  // set to "Default" by the constructor
    int order_ = 0;
    std::uint64_t sequence_ = 0;
    bool listed_ = false;
    bool clip_ = false;
    bool inReflections_ = true;
    Vec2 clipMin_{}, clipMax_{};
};

}  // namespace zen
