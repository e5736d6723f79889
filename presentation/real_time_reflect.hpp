#pragma once
// Keeps a reflection probe at the camera's mirror image below y = 0 and has it render: every
// frame on high quality, every other frame on medium, never on low (the glass then shows no
// reflection). The quality is read when the scene starts, like the render size.
#include "platform/core/component.hpp"

namespace zen {

class ReflectionProbe;

class RealTimeReflect : public Component {
public:
    ReflectionProbe* probe = nullptr;

    /// Frames between two renders for a stored quality value: 1 (high, and values outside
    /// 0..2, which draw the full picture), 2 (medium), 0 = never (low).
    static int FramesPerRender(int quality);

    void Awake() override;
    void Update() override;

private:
    int framesPerRender_ = 1;
    long frame_ = 0;
};

}  // namespace zen
