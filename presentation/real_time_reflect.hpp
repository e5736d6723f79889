#pragma once
// Keeps a reflection probe at the camera's mirror image below y = 0 and renders it every frame.
#include "platform/core/component.hpp"

namespace zen {

class ReflectionProbe;

class RealTimeReflect : public Component {
public:
    ReflectionProbe* probe = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace zen
