#pragma once
// Takes input into the engine's frame: at each frame start the queued events become this frame's
// input state, then the UI gets its pointer events (presses, clicks, drags, wheel).
#include "platform/core/engine_subsystem.hpp"

namespace zen {

class InputSystem : public EngineSubsystem {
public:
    void OnFrameBegin() override;
    /// Before physics and everything else in the frame.
    int order() const override { return -100; }
};

}  // namespace zen
