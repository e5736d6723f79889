#pragma once
// Walks the overlay canvases in drawing order (canvas by canvas, parents before children, siblings
// in order), resolving each element's rectangle, opacity, clip and pointer flags; draws them, and
// gives the same walk to hit-testing so both always agree.
#include <functional>
#include <optional>

#include "platform/ui/rect_transform.hpp"

namespace zen {

class Canvas;
class Graphic;
class GameObject;
class RenderContext;

struct UiVisit {
    Canvas* canvas = nullptr;
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Rect rect;              // canvas units, after scale
    float rotation = 0;     // degrees about the rectangle's centre
    float alpha = 1;        // product of the fade groups above
    std::optional<Rect> clip;  // from masks above, canvas units
    bool raycastAllowed = true;
};

class CanvasRenderer {
public:
    /// Every enabled graphic of one canvas in drawing order.
    static void Walk(Canvas& canvas, const std::function<void(const UiVisit&)>& visit);
    /// Draws all canvases; frameScale is frame pixels per output pixel (the render scale).
    static void RenderAll(RenderContext& context, float frameScale);
};

}  // namespace zen
