#pragma once
// Base of drawn UI elements (image, label): colour, whether the pointer can hit it, and the hook
// the canvas calls in hierarchy order (parents before children, so children draw on top).
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class RenderContext;
class RectTransform;
class Tween;
struct Rect;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    /// False: the pointer passes through this element.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    /// Extra tint multiplied in by a button's press state (white when idle).
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    Tween& DoFade(float to, float seconds);
    Tween& DoColor(Color to, float seconds);

    RectTransform* rectTransform() const;
    /// Draws in canvas units inside `rect` (already laid out); alpha from fade groups.
    virtual void Draw(RenderContext& context, const Rect& rect, float rotationDegrees, float alpha) = 0;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace zen
