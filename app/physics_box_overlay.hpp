#pragma once
// Developer overlay: outlines every physics box in view over the finished world picture (solid
// boxes green, triggers yellow), so a screenshot shows where the pictures stand against the boxes.
#include "platform/render/renderer.hpp"

namespace zen::app {

class PhysicsBoxOverlay : public Renderer {
public:
    /// Creates the overlay object in the open scene (on the topmost sorting layer).
    static PhysicsBoxOverlay* Create();

    void Render(RenderContext& context, float alpha) override;
};

}  // namespace zen::app
