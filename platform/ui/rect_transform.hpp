#pragma once
// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent) and
// the offsets of its lower-left and upper-right corners from them, in canvas units. On top of the
// layout, the object's Transform adds its local position as a shift and scales (and, for drawing,
// rotates about z) around the pivot, so tweens of scale and position work on UI as on the world.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class Canvas;

/// An axis-aligned rectangle, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

/// A UI element's layout space: its rectangle in the space of its parent's content, and the map
/// from its own content space to canvas units (scale, then offset).
struct UiSpace {
    Rect rect;
    float sx = 1, sy = 1, ox = 0, oy = 0;
    Vec2 ToCanvas(Vec2 p) const { return {ox + sx * p.x, oy + sy * p.y}; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    /// Lower-left / upper-right corner offsets from the anchors, canvas units.
    Vec2 offsetMin() const { return offsetMin_; }
    Vec2 offsetMax() const { return offsetMax_; }
    void SetOffsetMin(Vec2 o) { offsetMin_ = o; }
    void SetOffsetMax(Vec2 o) { offsetMax_ = o; }
    void SetOffsets(Vec2 min, Vec2 max) { offsetMin_ = min; offsetMax_ = max; }
    /// 0..1 inside the rectangle; scaling and rotation happen around it.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }

    /// Fills the parent exactly (anchors 0..1, offsets 0).
    void Stretch();
    /// A fixed-size box: both anchors at `anchor`, the pivot `size` wide at `position` from it.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Size of the laid-out rectangle (before the transform's scale).
    Vec2 sizeDelta() const { return offsetMax_ - offsetMin_; }
    void SetSizeDelta(Vec2 size);
    /// Pivot position relative to the anchor reference point (like a classic anchored position).
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    /// The rectangle inside a parent rectangle, before this element's scale.
    Rect LayoutIn(const Rect& parent) const;
    /// This element's space given its parent's (`parent.rect` is the parent's rectangle, `parent`'s
    /// map takes the parent's content to canvas units). The result's map includes this scale.
    UiSpace ResolveIn(const UiSpace& parent) const;
    /// Resolved from the canvas down (root: the canvas rectangle, identity map).
    UiSpace Resolve() const;
    /// The rectangle in canvas units after layout, shifts and scales of the whole chain.
    Rect CanvasRect() const;
    /// Rotation about z (degrees) summed up the chain, for drawing.
    float CanvasRotation() const;
    /// The canvas this element is under, or null.
    Canvas* canvas() const;

    /// True when a screen point (pixels, y up) lies inside the canvas rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 offsetMin_{-50, -50};
    Vec2 offsetMax_{50, 50};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace zen
