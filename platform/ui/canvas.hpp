#pragma once
// An overlay canvas: UI drawn over the world in canvas units. The reference resolution
// (1080 x 1920) is scaled to fit inside the screen; the canvas then covers the whole screen, so in
// the other direction it is wider or taller than the reference. Canvas units are y up, origin at
// the bottom-left corner of the screen.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

#include <cstdint>
#include <vector>

namespace zen {

class Canvas : public Component {
public:
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    /// Canvases draw by sortingOrder (higher on top), then creation order.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }

    /// Screen pixels per canvas unit: min(screen width / reference width, screen height / reference height).
    float scaleFactor() const;
    /// Frame pixels per canvas unit: the scale the canvas is drawn at, the render scale included
    /// (text is rasterised at this size).
    float frameScaleFactor() const;
    /// Canvas size in canvas units (the whole screen).
    Vec2 size() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    /// Enabled canvases of active objects, in drawing order (bottom first).
    static std::vector<Canvas*> AllInDrawOrder();
    /// The first of them (the pointer's canvas coordinates use it), or null.
    static Canvas* First();

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    std::uint64_t sequence() const { return sequence_; }

private:
    Vec2 reference_{1080, 1920};
    int sortingOrder_ = 0;
    std::uint64_t sequence_ = 0;
};

}  // namespace zen
