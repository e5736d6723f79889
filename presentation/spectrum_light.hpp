#pragma once
// Flashes a light on strong low-frequency beats and lets it relax to 1 in between.
#include "platform/core/component.hpp"

namespace zen {

class Light2D;

class SpectrumLight : public Component {
public:
    int audioChannel = 4;
    float audioSensibility = 0.15f;
    float intensity = 3.f;
    float lerpTime = 2.f;
    Light2D* light = nullptr;  // this object's light when left empty
    float oldIntensity = 0;

    void Start() override;
    void Update() override;
};

}  // namespace zen
